#include "engine/RXInteger.h"

#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/RXExcel.h"

namespace {

std::atomic<const RXExcel*> g_unitTable{nullptr};

const char kDivisionByZero[] = "Division by zero is not allowed.";

// Float to signed 64 bits toward zero, clamped, NaN as 0 (the bare cast is undefined there).
long long floatToInt64(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 9.2233720368547758e18f) return LLONG_MAX;
    if (f <= -9.2233720368547758e18f) return LLONG_MIN;
    return static_cast<long long>(f);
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

// Word operations: false when the exact result does not fit the word.
bool wordAdd(long a, long b, long* r) { return !__builtin_add_overflow(a, b, r); }
bool wordSub(long a, long b, long* r) { return !__builtin_sub_overflow(a, b, r); }
bool wordMul(long a, long b, long* r) { return !__builtin_mul_overflow(a, b, r); }

// Floor quotient; the divisor is not 0.
bool wordFloorDiv(long a, long b, long* r) {
    if (b == -1) {
        if (a == LONG_MIN) return false;  // 2^63
        *r = -a;
        return true;
    }
    long q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    *r = q;
    return true;
}

// Floor remainder (the divisor's sign); the divisor is not 0.
bool wordFloorMod(long a, long b, long* r) {
    if (b == -1) {
        *r = 0;
        return true;
    }
    long m = a % b;
    if (m != 0 && ((m < 0) != (b < 0))) m += b;
    *r = m;
    return true;
}

void wideFloorDiv(mpz_ptr r, mpz_srcptr a, mpz_srcptr b) { mpz_fdiv_q(r, a, b); }
void wideFloorMod(mpz_ptr r, mpz_srcptr a, mpz_srcptr b) { mpz_fdiv_r(r, a, b); }

}  // namespace

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(long), "a word is one GMP limb");

template <class Op>
void RXInteger::computeWide(Op op) {
    if (isBig()) {
        op(&m_rep.big);  // GMP allows the result to be an operand
        normalise();
        return;
    }
    mpz_t r;
    mpz_init(r);
    op(r);
    adopt(r);
}

void RXInteger::adopt(mpz_ptr r) {
    release();
    if (mpz_size(r) <= 1 && mpz_fits_slong_p(r)) {
        const long v = mpz_get_si(r);
        mpz_clear(r);
        setWord(v);
        return;
    }
    m_rep.big = *r;  // the limbs pass to this object; r is not cleared
}

void RXInteger::normalise() {
    // More than one limb never fits the word.
    if (!isBig() || mpz_size(&m_rep.big) > 1 || !mpz_fits_slong_p(&m_rep.big)) return;
    const long v = mpz_get_si(&m_rep.big);
    mpz_clear(&m_rep.big);
    setWord(v);
}

// The operations' shared steps; a friend, so the class header keeps only the form itself.
struct RXIntegerOps {
    // A read-only GMP view of either form, for GMP calls on mixed operands: a word number
    // gets a one-limb integer on the stack, no allocation.
    class View {
    public:
        explicit View(const RXInteger& v) {
            if (v.isBig()) {
                m_ptr = &v.m_rep.big;
                return;
            }
            const long w = v.m_rep.word.value;
            m_limb = w < 0 ? 0UL - static_cast<unsigned long>(w) : static_cast<unsigned long>(w);
            m_ptr = mpz_roinit_n(m_view, &m_limb, w < 0 ? -1 : (w > 0 ? 1 : 0));
        }
        mpz_srcptr get() const { return m_ptr; }

    private:
        mp_limb_t m_limb = 0;
        mpz_t m_view;
        mpz_srcptr m_ptr;
    };

    // out = a op b: on the words when both operands and the result fit, else in GMP. out may
    // be a or b.
    template <class WordOp, class WideOp>
    static void apply(RXInteger& out, const RXInteger& a, const RXInteger& b, WordOp wordOp, WideOp wideOp) {
        if (!a.isBig() && !b.isBig()) {
            long r = 0;
            if (wordOp(a.m_rep.word.value, b.m_rep.word.value, &r)) {
                out.release();
                out.setWord(r);
                return;
            }
        }
        const View va(a);
        const View vb(b);
        out.computeWide([&](mpz_ptr z) { wideOp(z, va.get(), vb.get()); });
    }

    static void checkDivisor(const RXInteger& b) {
        if (b.sign() == 0) throw std::invalid_argument(kDivisionByZero);
    }

    // A factor rounded as floatFactor says, then floored to whole hundredths.
    static void mulFloat(RXInteger& out, const RXInteger& a, float f) {
        long long m = 0;
        const bool hundredths = floatFactor(f, &m);
        apply(out, a, RXInteger(m), wordMul, mpz_mul);
        if (hundredths) apply(out, out, RXInteger(100), wordFloorDiv, wideFloorDiv);
    }

    static void setPower(RXInteger& out, long long base, int exp) {
        if (exp >= 0) {
            mpz_t r;
            mpz_init_set_si(r, static_cast<long>(base));
            mpz_pow_ui(r, r, static_cast<unsigned long>(exp));
            out.adopt(r);
            return;
        }
        // A negative power is a fraction; only 1 and -1 keep an integer part.
        if (base == 1 || (base == -1 && exp % 2 == 0))
            out = 1;
        else if (base == -1)
            out = -1;
        else if (base == 0)
            throw std::invalid_argument(kDivisionByZero);
        else
            out = 0;
    }
};

void RXInteger::setUnsigned(unsigned long long v) {
    if (v <= static_cast<unsigned long long>(LONG_MAX)) {
        release();
        setWord(static_cast<long>(v));
    } else if (isBig()) {
        mpz_set_ui(&m_rep.big, static_cast<unsigned long>(v));
    } else {
        mpz_init_set_ui(&m_rep.big, static_cast<unsigned long>(v));
    }
}

RXInteger::RXInteger(int v) { setWord(v); }
RXInteger::RXInteger(unsigned int v) { setWord(static_cast<long>(v)); }
RXInteger::RXInteger(long v) { setWord(v); }
RXInteger::RXInteger(unsigned long v) {
    setWord(0);
    setUnsigned(v);
}
RXInteger::RXInteger(long long v) { setWord(static_cast<long>(v)); }
RXInteger::RXInteger(unsigned long long v) {
    setWord(0);
    setUnsigned(v);
}

RXInteger::RXInteger(double v) {
    setWord(0);
    set(v);
}

// --- Display text ---------------------------------------------------------------------

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an inline display text's tag is the word's first byte");

// The characters of an inline word: its bytes from the second on.
const char* inlineChars(const std::uintptr_t& word) { return reinterpret_cast<const char*>(&word) + 1; }
std::size_t inlineSize(std::uintptr_t word) { return (word >> 1) & 7; }

}  // namespace

std::size_t RXDisplayText::size() const {
    if (isHeap()) return heap()->size();
    return inlineSize(m_word);
}

std::string RXDisplayText::str() const {
    if (isHeap()) return *heap();
    return std::string(inlineChars(m_word), inlineSize(m_word));
}

void RXDisplayText::clear() {
    if (isHeap())
        heap()->clear();
    else
        m_word = 0;
}

bool RXDisplayText::operator==(const char* s) const {
    if (isHeap()) return *heap() == s;
    const std::size_t n = inlineSize(m_word);
    return std::char_traits<char>::length(s) == n && std::char_traits<char>::compare(inlineChars(m_word), s, n) == 0;
}

bool RXDisplayText::operator==(const std::string& s) const {
    if (isHeap()) return *heap() == s;
    const std::size_t n = inlineSize(m_word);
    return s.size() == n && s.compare(0, n, inlineChars(m_word), n) == 0;
}

void RXDisplayText::assign(const char* a, std::size_t na, const char* b, std::size_t nb) {
    // A number whose text once needed the heap keeps its string: its later texts reuse it.
    if (!isHeap() && na + nb <= kInline) {
        char bytes[sizeof m_word + kInline] = {};
        std::memcpy(bytes + 1, a, na);
        std::memcpy(bytes + 1 + na, b, nb);
        assignInline(bytes, na + nb);
        return;
    }
    if (!isHeap()) m_word = reinterpret_cast<std::uintptr_t>(new std::string());
    heap()->assign(a, na).append(b, nb);
}

void RXDisplayText::assign(char* framed, std::size_t n) {
    if (!isHeap() && n <= kInline)
        assignInline(framed, n);
    else
        assign(framed + 1, n, "", 0);
}

void RXDisplayText::assignInline(char* framed, std::size_t n) {
    framed[0] = static_cast<char>((n << 1) | 1);
    std::memcpy(&m_word, framed, sizeof m_word);
}

std::string operator+(const std::string& a, const RXDisplayText& b) { return a + b.str(); }
std::string operator+(const RXDisplayText& a, const std::string& b) { return a.str() + b; }
std::string operator+(const char* a, const RXDisplayText& b) { return a + b.str(); }
std::string operator+(const RXDisplayText& a, const char* b) { return a.str() + b; }
std::ostream& operator<<(std::ostream& out, const RXDisplayText& t) { return out << t.str(); }

// --- Numbers ---------------------------------------------------------------------------

RXInteger::RXInteger(const std::string& text) {
    setWord(0);
    set(text);
}

RXInteger::RXInteger(const RXInteger& other) {
    if (other.isBig())
        mpz_init_set(&m_rep.big, &other.m_rep.big);
    else
        m_rep.word = other.m_rep.word;
}

RXInteger::RXInteger(RXInteger&& other) noexcept {
    m_rep = other.m_rep;
    other.setWord(0);
}

void RXInteger::set(int v) {
    release();
    setWord(v);
}
void RXInteger::set(unsigned int v) {
    release();
    setWord(static_cast<long>(v));
}
void RXInteger::set(long long v) {
    release();
    setWord(static_cast<long>(v));
}
void RXInteger::set(float v) {
    release();
    setWord(static_cast<long>(floatToInt64(v)));
}

void RXInteger::set(double v) {
    // GMP traps on infinities and NaN; those read as 0. Toward zero, as GMP truncates.
    if (!std::isfinite(v)) {
        set(0);
    } else if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
        release();
        setWord(static_cast<long>(v));
    } else {
        mpz_t r;
        mpz_init_set_d(r, v);
        adopt(r);
    }
}

void RXInteger::set(const std::string& text) {
    mpz_t parsed;
    mpz_init(parsed);
    // Base 0: "0x" hexadecimal, "0b" binary, a leading "0" octal, else decimal. A text that
    // is not a number leaves the value as it was.
    if (mpz_set_str(parsed, text.c_str(), 0) == 0)
        adopt(parsed);
    else
        mpz_clear(parsed);
}

void RXInteger::set(const RXInteger& other) { *this = other; }

RXInteger& RXInteger::operator=(int v) { set(v); return *this; }
RXInteger& RXInteger::operator=(unsigned int v) { set(v); return *this; }
RXInteger& RXInteger::operator=(long v) {
    release();
    setWord(v);
    return *this;
}
RXInteger& RXInteger::operator=(unsigned long v) { setUnsigned(v); return *this; }
RXInteger& RXInteger::operator=(long long v) { set(v); return *this; }
RXInteger& RXInteger::operator=(unsigned long long v) { setUnsigned(v); return *this; }
RXInteger& RXInteger::operator=(float v) { set(v); return *this; }
RXInteger& RXInteger::operator=(const std::string& text) { set(text); return *this; }
RXInteger& RXInteger::operator=(const char* text) { set(std::string(text ? text : "")); return *this; }

RXInteger& RXInteger::operator=(const RXInteger& other) {
    if (this == &other) return *this;
    if (!other.isBig()) {
        release();
        m_rep.word = other.m_rep.word;
    } else if (isBig()) {
        mpz_set(&m_rep.big, &other.m_rep.big);
    } else {
        mpz_init_set(&m_rep.big, &other.m_rep.big);
    }
    return *this;
}

RXInteger& RXInteger::operator=(RXInteger&& other) noexcept {
    // Only the numbers trade places; this object's display text stays as assignment leaves it.
    const Rep mine = m_rep;
    m_rep = other.m_rep;
    other.m_rep = mine;
    return *this;
}

RXInteger RXInteger::operator+(const RXInteger& b) const {
    RXInteger r;
    RXIntegerOps::apply(r, *this, b, wordAdd, mpz_add);
    return r;
}
RXInteger RXInteger::operator-(const RXInteger& b) const {
    RXInteger r;
    RXIntegerOps::apply(r, *this, b, wordSub, mpz_sub);
    return r;
}
RXInteger RXInteger::operator*(const RXInteger& b) const {
    RXInteger r;
    RXIntegerOps::apply(r, *this, b, wordMul, mpz_mul);
    return r;
}
RXInteger RXInteger::operator+(long b) const { return *this + RXInteger(b); }
RXInteger RXInteger::operator-(long b) const { return *this - RXInteger(b); }
RXInteger RXInteger::operator*(int b) const { return *this * RXInteger(b); }
RXInteger RXInteger::operator*(long b) const { return *this * RXInteger(b); }
RXInteger RXInteger::operator*(float f) const {
    RXInteger r;
    RXIntegerOps::mulFloat(r, *this, f);
    return r;
}

RXInteger RXInteger::operator/(const RXInteger& b) const {
    RXIntegerOps::checkDivisor(b);
    RXInteger r;
    RXIntegerOps::apply(r, *this, b, wordFloorDiv, wideFloorDiv);
    return r;
}

RXInteger RXInteger::operator/(int b) const { return *this / RXInteger(b); }
RXInteger RXInteger::operator/(long b) const { return *this / RXInteger(b); }
RXInteger RXInteger::operator/(unsigned long b) const { return *this / RXInteger(b); }

RXInteger RXInteger::operator%(const RXInteger& b) const {
    RXIntegerOps::checkDivisor(b);
    RXInteger r;
    RXIntegerOps::apply(r, *this, b, wordFloorMod, wideFloorMod);
    return r;
}

RXInteger RXInteger::operator%(int b) const { return *this % RXInteger(b); }

RXInteger RXInteger::operator^(int n) const {
    RXInteger r;
    RXIntegerOps::setPower(r, static_cast<int>(static_cast<unsigned int>(get())), n);
    return r;
}

RXInteger& RXInteger::operator+=(const RXInteger& b) {
    RXIntegerOps::apply(*this, *this, b, wordAdd, mpz_add);
    return *this;
}
RXInteger& RXInteger::operator-=(const RXInteger& b) {
    RXIntegerOps::apply(*this, *this, b, wordSub, mpz_sub);
    return *this;
}
RXInteger& RXInteger::operator*=(const RXInteger& b) {
    RXIntegerOps::apply(*this, *this, b, wordMul, mpz_mul);
    return *this;
}
RXInteger& RXInteger::operator+=(long b) { return *this += RXInteger(b); }
RXInteger& RXInteger::operator-=(long b) { return *this -= RXInteger(b); }
RXInteger& RXInteger::operator*=(int b) { return *this *= RXInteger(b); }
RXInteger& RXInteger::operator*=(long b) { return *this *= RXInteger(b); }
RXInteger& RXInteger::operator*=(float f) {
    RXIntegerOps::mulFloat(*this, *this, f);
    return *this;
}

RXInteger& RXInteger::operator/=(const RXInteger& b) {
    RXIntegerOps::checkDivisor(b);
    RXIntegerOps::apply(*this, *this, b, wordFloorDiv, wideFloorDiv);
    return *this;
}

RXInteger& RXInteger::operator/=(int b) { return *this /= RXInteger(b); }
RXInteger& RXInteger::operator/=(long b) { return *this /= RXInteger(b); }
RXInteger& RXInteger::operator/=(unsigned long b) { return *this /= RXInteger(b); }

void RXInteger::add(const RXInteger& b) { *this += b; }
void RXInteger::add(long b) { *this += b; }
void RXInteger::sub(const RXInteger& b) { *this -= b; }
void RXInteger::sub(long b) { *this -= b; }
void RXInteger::mul(const RXInteger& b) { *this *= b; }
void RXInteger::mul(long b) { *this *= b; }
void RXInteger::div(const RXInteger& b) { *this /= b; }
void RXInteger::div(unsigned long b) { *this /= b; }
void RXInteger::pow(int base, int exp) { RXIntegerOps::setPower(*this, base, exp); }

int RXInteger::compareWide(const RXInteger& b) const {
    // A wide number lies outside every word, so its sign alone orders it against one.
    if (!b.isBig()) return mpz_sgn(&m_rep.big);
    if (!isBig()) return -mpz_sgn(&b.m_rep.big);
    const int c = mpz_cmp(&m_rep.big, &b.m_rep.big);
    return (c > 0) - (c < 0);
}

int RXInteger::sign() const {
    if (isBig()) return mpz_sgn(&m_rep.big);
    return (m_rep.word.value > 0) - (m_rep.word.value < 0);
}

void RXInteger::toMpz(mpz_ptr out) const { mpz_set(out, RXIntegerOps::View(*this).get()); }

void RXInteger::setMpz(mpz_srcptr v) {
    if (mpz_fits_slong_p(v)) {
        release();
        setWord(mpz_get_si(v));
    } else if (isBig()) {
        mpz_set(&m_rep.big, v);
    } else {
        mpz_init_set(&m_rep.big, v);
    }
}

std::string RXInteger::operator+(const std::string& s) const { return str() + s; }

std::string RXInteger::str() const {
    if (!isBig()) return std::to_string(m_rep.word.value);
    std::string out(mpz_sizeinbase(&m_rep.big, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, &m_rep.big);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

long long RXInteger::get() const {
    if (!isBig()) return m_rep.word.value;
    return mpz_sgn(&m_rep.big) > 0 ? LLONG_MAX : LLONG_MIN;
}

long long RXInteger::getInt64() const {
    if (!isBig()) return m_rep.word.value;
    // mpz_get_ui gives the low bits of the magnitude.
    const unsigned long long low = mpz_get_ui(&m_rep.big);
    return static_cast<long long>(mpz_sgn(&m_rep.big) < 0 ? 0ULL - low : low);
}

unsigned long long RXInteger::getUINT64() const {
    if (!isBig()) return m_rep.word.value > 0 ? static_cast<unsigned long long>(m_rep.word.value) : 0ULL;
    return mpz_sgn(&m_rep.big) > 0 ? mpz_get_ui(&m_rep.big) : 0ULL;
}

double RXInteger::getDouble() const {
    // Exact up to 2^53; past it GMP truncates toward zero where a cast would round.
    constexpr long kExact = 1L << 53;
    if (!isBig() && m_rep.word.value <= kExact && m_rep.word.value >= -kExact)
        return static_cast<double>(m_rep.word.value);
    return mpz_get_d(RXIntegerOps::View(*this).get());
}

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
    char* digits = local;
    if (!isBig()) {
        *std::to_chars(local, local + sizeof local - 1, m_rep.word.value).ptr = '\0';
    } else {
        const std::size_t capacity = mpz_sizeinbase(&m_rep.big, 10) + 2;
        if (capacity > sizeof local) {
            heap.resize(capacity);
            digits = heap.data();
        }
        mpz_get_str(digits, 10, &m_rep.big);
    }
    const char* t = digits;
    // The text from out[1] on (out[0] is left for the display text's tag), zero-filled so
    // that a short text's word is whole: sign, lead digits, decimals or the comma (at most
    // eight characters), then the suffix when it fits.
    char out[32] = {};
    std::size_t n = 1;
    if (*t == '-') {
        out[n++] = '-';
        ++t;
    }
    const int len = static_cast<int>(std::char_traits<char>::length(t));

    if (len < unitFrom) {
        if (unitFrom == 7 && len >= 4) {
            for (int i = 0; i < len - 3; ++i) out[n++] = t[i];
            out[n++] = ',';
            for (int i = len - 3; i < len; ++i) out[n++] = t[i];
        } else {
            for (int i = 0; i < len; ++i) out[n++] = t[i];
        }
        displayText.assign(out, n - 1);
        return;
    }

    const int groups = len / 3 - (len % 3 == 0 ? 1 : 0);
    const int lead = len - 3 * groups;
    for (int i = 0; i < lead; ++i) out[n++] = t[i];
    const char d1 = t[lead];
    const char d2 = t[lead + 1];
    if (d1 != '0') {
        out[n++] = '.';
        out[n++] = d1;
    }
    if (d2 != '0') {
        if (d1 != '0') {
            out[n++] = d2;
        } else {
            out[n++] = '.';
            out[n++] = '0';
            out[n++] = d2;
        }
    }
    const RXExcel* table = unitTable();
    if (!table) {
        displayText.assign(out, n - 1);
        return;
    }
    const std::string suffix = table->getString(groups, 0);
    if (n + suffix.size() <= sizeof out) {
        std::memcpy(out + n, suffix.data(), suffix.size());
        displayText.assign(out, n - 1 + suffix.size());
    } else {
        displayText.assign(out + 1, n - 1, suffix.data(), suffix.size());
    }
}

RXInteger operator+(long a, RXInteger& b) { return b + a; }
std::string operator+(const std::string& s, RXInteger& b) { return s + b.str(); }
