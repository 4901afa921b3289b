#include "engine/RXInteger.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/RXExcel.h"

namespace {

std::atomic<const RXExcel*> g_unitTable{nullptr};

const char kDivisionByZero[] = "Division by zero is not allowed.";

unsigned long magnitude(long v) { return v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v); }

// Float to signed 64 bits toward zero, clamped, NaN as 0 (the bare cast is undefined there).
long long floatToInt64(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 9.2233720368547758e18f) return LLONG_MAX;
    if (f <= -9.2233720368547758e18f) return LLONG_MIN;
    return static_cast<long long>(f);
}

void addLong(mpz_t r, const mpz_t a, long b) {
    if (b >= 0)
        mpz_add_ui(r, a, static_cast<unsigned long>(b));
    else
        mpz_sub_ui(r, a, magnitude(b));
}

void subLong(mpz_t r, const mpz_t a, long b) {
    if (b >= 0)
        mpz_sub_ui(r, a, static_cast<unsigned long>(b));
    else
        mpz_add_ui(r, a, magnitude(b));
}

void checkDivisor(const mpz_t b) {
    if (mpz_sgn(b) == 0) throw std::invalid_argument(kDivisionByZero);
}

void floorDivLong(mpz_t r, const mpz_t a, long b) {
    if (b == 0) throw std::invalid_argument(kDivisionByZero);
    if (b > 0) {
        mpz_fdiv_q_ui(r, a, static_cast<unsigned long>(b));
        return;
    }
    // floor(a / -m) = -ceil(a / m)
    mpz_cdiv_q_ui(r, a, magnitude(b));
    mpz_neg(r, r);
}

// The factor of a multiplication by a float, as the game rounds it: either an integer, or
// hundredths rounded half up on the thousandths digit. Returns the hundredths flag.
bool floatFactor(float f, long long* factor) {
    float frac = f - std::trunc(f);
    if (frac == 0.0f || std::isnan(frac)) {
        *factor = floatToInt64(f);
        return false;
    }
    long long k = floatToInt64(f * 1000.0f);
    int bump = (k % 10) > 4 ? 1 : 0;
    *factor = floatToInt64(f * 100.0f + static_cast<float>(bump));
    return true;
}

void mulFloat(mpz_t r, const mpz_t a, float f) {
    long long m = 0;
    bool hundredths = floatFactor(f, &m);
    mpz_mul_si(r, a, m);
    if (hundredths) mpz_fdiv_q_ui(r, r, 100);
}

void setPower(mpz_t r, long long base, int exp) {
    if (exp >= 0) {
        mpz_set_si(r, base);
        mpz_pow_ui(r, r, static_cast<unsigned long>(exp));
        return;
    }
    // A negative power is a fraction; only 1 and -1 keep an integer part.
    if (base == 1 || (base == -1 && exp % 2 == 0))
        mpz_set_si(r, 1);
    else if (base == -1)
        mpz_set_si(r, -1);
    else if (base == 0)
        throw std::invalid_argument(kDivisionByZero);
    else
        mpz_set_si(r, 0);
}

}  // namespace

RXInteger::RXInteger(int v) { mpz_init_set_si(value, v); }
RXInteger::RXInteger(unsigned int v) { mpz_init_set_ui(value, v); }
RXInteger::RXInteger(long v) { mpz_init_set_si(value, v); }
RXInteger::RXInteger(unsigned long v) { mpz_init_set_ui(value, v); }
RXInteger::RXInteger(long long v) { mpz_init_set_si(value, static_cast<long>(v)); }
RXInteger::RXInteger(unsigned long long v) { mpz_init_set_ui(value, static_cast<unsigned long>(v)); }

RXInteger::RXInteger(double v) {
    mpz_init(value);
    set(v);
}

RXInteger::RXInteger(const std::string& text) {
    mpz_init(value);
    set(text);
}

RXInteger::RXInteger(const RXInteger& other) { mpz_init_set(value, other.value); }

RXInteger::RXInteger(RXInteger&& other) noexcept {
    mpz_init(value);
    mpz_swap(value, other.value);
}


void RXInteger::set(int v) { mpz_set_si(value, v); }
void RXInteger::set(unsigned int v) { mpz_set_ui(value, v); }
void RXInteger::set(long long v) { mpz_set_si(value, static_cast<long>(v)); }
void RXInteger::set(float v) { mpz_set_si(value, floatToInt64(v)); }

void RXInteger::set(double v) {
    // GMP traps on infinities and NaN; those read as 0.
    if (std::isfinite(v))
        mpz_set_d(value, v);
    else
        mpz_set_ui(value, 0);
}

void RXInteger::set(const std::string& text) {
    mpz_t parsed;
    mpz_init(parsed);
    // Base 0: "0x" hexadecimal, "0b" binary, a leading "0" octal, else decimal. A text that
    // is not a number leaves the value as it was.
    if (mpz_set_str(parsed, text.c_str(), 0) == 0) mpz_swap(value, parsed);
    mpz_clear(parsed);
}

void RXInteger::set(const RXInteger& other) { mpz_set(value, other.value); }

RXInteger& RXInteger::operator=(int v) { set(v); return *this; }
RXInteger& RXInteger::operator=(unsigned int v) { set(v); return *this; }
RXInteger& RXInteger::operator=(long v) { mpz_set_si(value, v); return *this; }
RXInteger& RXInteger::operator=(unsigned long v) { mpz_set_ui(value, v); return *this; }
RXInteger& RXInteger::operator=(long long v) { set(v); return *this; }
RXInteger& RXInteger::operator=(unsigned long long v) { mpz_set_ui(value, static_cast<unsigned long>(v)); return *this; }
RXInteger& RXInteger::operator=(float v) { set(v); return *this; }
RXInteger& RXInteger::operator=(const std::string& text) { set(text); return *this; }
RXInteger& RXInteger::operator=(const char* text) { set(std::string(text ? text : "")); return *this; }

RXInteger& RXInteger::operator=(const RXInteger& other) {
    if (this != &other) mpz_set(value, other.value);
    return *this;
}

RXInteger& RXInteger::operator=(RXInteger&& other) noexcept {
    // Only the number moves; this object's display text stays as assignment leaves it.
    mpz_swap(value, other.value);
    return *this;
}

RXInteger RXInteger::operator+(long b) const { RXInteger r; addLong(r.value, value, b); return r; }
RXInteger RXInteger::operator-(long b) const { RXInteger r; subLong(r.value, value, b); return r; }
RXInteger RXInteger::operator*(int b) const { RXInteger r; mpz_mul_si(r.value, value, b); return r; }
RXInteger RXInteger::operator*(long b) const { RXInteger r; mpz_mul_si(r.value, value, b); return r; }
RXInteger RXInteger::operator*(float f) const { RXInteger r; mulFloat(r.value, value, f); return r; }

RXInteger RXInteger::operator/(const RXInteger& b) const {
    checkDivisor(b.value);
    RXInteger r;
    mpz_fdiv_q(r.value, value, b.value);
    return r;
}

RXInteger RXInteger::operator/(int b) const { return *this / static_cast<long>(b); }
RXInteger RXInteger::operator/(long b) const { RXInteger r; floorDivLong(r.value, value, b); return r; }

RXInteger RXInteger::operator/(unsigned long b) const {
    if (b == 0) throw std::invalid_argument(kDivisionByZero);
    RXInteger r;
    mpz_fdiv_q_ui(r.value, value, b);
    return r;
}

RXInteger RXInteger::operator%(const RXInteger& b) const {
    checkDivisor(b.value);
    RXInteger r;
    mpz_fdiv_r(r.value, value, b.value);
    return r;
}

RXInteger RXInteger::operator%(int b) const { return *this % RXInteger(b); }

RXInteger RXInteger::operator^(int n) const {
    RXInteger r;
    setPower(r.value, static_cast<int>(static_cast<unsigned int>(get())), n);
    return r;
}

RXInteger& RXInteger::operator+=(long b) { addLong(value, value, b); return *this; }
RXInteger& RXInteger::operator-=(long b) { subLong(value, value, b); return *this; }
RXInteger& RXInteger::operator*=(int b) { mpz_mul_si(value, value, b); return *this; }
RXInteger& RXInteger::operator*=(long b) { mpz_mul_si(value, value, b); return *this; }
RXInteger& RXInteger::operator*=(float f) { mulFloat(value, value, f); return *this; }

RXInteger& RXInteger::operator/=(const RXInteger& b) {
    checkDivisor(b.value);
    mpz_fdiv_q(value, value, b.value);
    return *this;
}

RXInteger& RXInteger::operator/=(int b) { return *this /= static_cast<long>(b); }
RXInteger& RXInteger::operator/=(long b) { floorDivLong(value, value, b); return *this; }

RXInteger& RXInteger::operator/=(unsigned long b) {
    if (b == 0) throw std::invalid_argument(kDivisionByZero);
    mpz_fdiv_q_ui(value, value, b);
    return *this;
}

void RXInteger::add(const RXInteger& b) { *this += b; }
void RXInteger::add(long b) { *this += b; }
void RXInteger::sub(const RXInteger& b) { *this -= b; }
void RXInteger::sub(long b) { *this -= b; }
void RXInteger::mul(const RXInteger& b) { *this *= b; }
void RXInteger::mul(long b) { *this *= b; }
void RXInteger::div(const RXInteger& b) { *this /= b; }
void RXInteger::div(unsigned long b) { *this /= b; }
void RXInteger::pow(int base, int exp) { setPower(value, base, exp); }

int RXInteger::compare(const RXInteger& b) const {
    int c = mpz_cmp(value, b.value);
    return (c > 0) - (c < 0);
}

int RXInteger::compare(long b) const {
    int c = mpz_cmp_si(value, b);
    return (c > 0) - (c < 0);
}

std::string RXInteger::operator+(const std::string& s) const { return str() + s; }

std::string RXInteger::str() const {
    // Most values (ids, counts) fit a machine word: no buffer sizing or GMP conversion.
    if (mpz_fits_slong_p(value)) return std::to_string(mpz_get_si(value));
    std::string out(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, value);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

long long RXInteger::get() const {
    if (mpz_fits_slong_p(value)) return mpz_get_si(value);
    return mpz_sgn(value) > 0 ? LLONG_MAX : LLONG_MIN;
}

long long RXInteger::getInt64() const {
    // mpz_get_ui gives the low bits of the magnitude.
    unsigned long long low = mpz_get_ui(value);
    return static_cast<long long>(mpz_sgn(value) < 0 ? 0ULL - low : low);
}

unsigned long long RXInteger::getUINT64() const { return mpz_sgn(value) > 0 ? mpz_get_ui(value) : 0ULL; }

double RXInteger::getDouble() const { return mpz_get_d(value); }

void RXInteger::setNumberWithStrData(const std::string& text) {
    if (!text.empty() && text.back() >= 'a' && text.back() <= 'z') {
        int zeros = 3 * (text.back() - 'a' + 1);
        set(text.substr(0, text.size() - 1) + std::string(static_cast<std::size_t>(zeros), '0'));
        return;
    }
    set(text);
}

void RXInteger::setUnitTable(const RXExcel* table) { g_unitTable.store(table, std::memory_order_release); }
const RXExcel* RXInteger::unitTable() { return g_unitTable.load(std::memory_order_acquire); }

bool RXInteger::loadUnitTable() {
    static std::mutex mutex;
    // Never destroyed: a worker may still format a number while the process exits.
    static auto* loaded = new std::vector<std::unique_ptr<RXExcel>>();
    auto table = std::make_unique<RXExcel>();
    bool ok = table->load("unit_desc", 0);
    std::lock_guard<std::mutex> lock(mutex);
    setUnitTable(table.get());
    loaded->push_back(std::move(table));
    return ok;
}

void RXInteger::setString() { buildDisplayText(7); }
void RXInteger::setString2() { buildDisplayText(4); }

// Below unitFrom characters: the digits, with a comma before the last three when the comma
// form is in use (unitFrom 7). From unitFrom characters: the leading one to three digits,
// up to two truncated decimals and the suffix of the dropped groups of three.
// A negative value reads as its magnitude's text after a minus sign.
void RXInteger::buildDisplayText(int unitFrom) {
    char local[96];
    std::vector<char> heap;
    std::size_t capacity = mpz_sizeinbase(value, 10) + 2;
    char* digits = local;
    if (capacity > sizeof local) {
        heap.resize(capacity);
        digits = heap.data();
    }
    mpz_get_str(digits, 10, value);
    const char* t = digits;
    std::string& out = displayText;
    out.clear();
    if (*t == '-') {
        out += '-';
        ++t;
    }
    const int len = static_cast<int>(std::char_traits<char>::length(t));

    if (len < unitFrom) {
        if (unitFrom == 7 && len >= 4) {
            out.append(t, static_cast<std::size_t>(len - 3));
            out += ',';
            out.append(t + len - 3, 3);
        } else {
            out.append(t, static_cast<std::size_t>(len));
        }
        return;
    }

    const int groups = len / 3 - (len % 3 == 0 ? 1 : 0);
    const int lead = len - 3 * groups;
    out.append(t, static_cast<std::size_t>(lead));
    const char d1 = t[lead];
    const char d2 = t[lead + 1];
    if (d1 != '0') {
        out += '.';
        out += d1;
    }
    if (d2 != '0') {
        if (d1 != '0') {
            out += d2;
        } else {
            out += ".0";
            out += d2;
        }
    }
    if (const RXExcel* table = unitTable()) out += table->getString(groups, 0);
}

RXInteger operator+(long a, RXInteger& b) { return b + a; }
std::string operator+(const std::string& s, RXInteger& b) { return s + b.str(); }
