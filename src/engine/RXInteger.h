#pragma once
#include <gmp.h>

#include <cstdint>
#include <iosfwd>
#include <string>

class RXExcel;

// The display text kept beside a number, in one machine word: a text of up to seven
// characters (every text of a positive number below 10^15) sits in the word itself; a longer
// one lives in a heap string the word points to, kept and reused by later texts of the same
// number. Empty until a text is written. Read like a const std::string (a read gives a
// std::string, which holds texts this short without an allocation); only RXInteger writes it.
// Not copyable: the number that owns it decides what a copy keeps.
class RXDisplayText {
public:
    RXDisplayText() = default;
    RXDisplayText(const RXDisplayText&) = delete;
    RXDisplayText& operator=(const RXDisplayText&) = delete;
    ~RXDisplayText() {
        if (isHeap()) delete heap();
    }

    std::string str() const;
    operator std::string() const { return str(); }
    bool empty() const { return size() == 0; }
    std::size_t size() const;
    void clear();

    bool operator==(const char* s) const;
    bool operator==(const std::string& s) const;
    bool operator!=(const char* s) const { return !(*this == s); }
    bool operator!=(const std::string& s) const { return !(*this == s); }

private:
    friend class RXInteger;
    static constexpr std::size_t kInline = 7;

    // 0: empty. Low bit set: an inline text, its length in bits 1..3 and its characters in
    // the word's bytes 1..7 in memory order. Otherwise a std::string* (heap pointers are even).
    std::uintptr_t m_word = 0;

    bool isHeap() const { return m_word != 0 && (m_word & 1) == 0; }
    std::string* heap() const { return reinterpret_cast<std::string*>(m_word); }
    // The text a followed by b.
    void assign(const char* a, std::size_t na, const char* b, std::size_t nb);
    // The n characters from framed[1] on; framed has room for a whole word (kInline + 1
    // bytes) and its first byte is free to overwrite.
    void assign(char* framed, std::size_t n);
    void assignInline(char* framed, std::size_t n);
};

std::string operator+(const std::string& a, const RXDisplayText& b);
std::string operator+(const RXDisplayText& a, const std::string& b);
std::string operator+(const char* a, const RXDisplayText& b);
std::string operator+(const RXDisplayText& a, const char* b);
std::ostream& operator<<(std::ostream& out, const RXDisplayText& t);

// Arbitrary-precision signed integer with the short display text in which the game shows
// big numbers. Division is floor division. The display text is a cache that only
// setString / setString2 write: arithmetic and assignment leave it alone, and a copy
// starts with an empty text. It takes one word (RXDisplayText), so a record of many numbers
// stays three words a number.
//
// A number that fits a signed machine word is kept inline and worked on with word
// arithmetic; only a number outside that range lives in a GMP integer. Every result is
// exact either way: a word operation that would overflow is redone in GMP, and a GMP result
// that fits the word goes back inline. Most game values (stats, counts, ids) never leave
// the word, so a record of many of them is one block of memory, not one heap block each.
class RXInteger {
public:
    RXDisplayText displayText;

    RXInteger() { setWord(0); }
    RXInteger(int v);
    RXInteger(unsigned int v);
    RXInteger(long v);
    RXInteger(unsigned long v);
    RXInteger(long long v);
    RXInteger(unsigned long long v);
    RXInteger(double v);
    RXInteger(const std::string& text);
    RXInteger(const RXInteger& other);
    RXInteger(RXInteger&& other) noexcept;
    ~RXInteger() { release(); }

    void set(int v);
    void set(unsigned int v);
    void set(long long v);
    void set(float v);
    void set(double v);
    void set(const std::string& text);
    void set(const RXInteger& other);

    RXInteger& operator=(int v);
    RXInteger& operator=(unsigned int v);
    RXInteger& operator=(long v);
    RXInteger& operator=(unsigned long v);
    RXInteger& operator=(long long v);
    RXInteger& operator=(unsigned long long v);
    RXInteger& operator=(float v);
    RXInteger& operator=(const std::string& text);
    RXInteger& operator=(const char* text);
    RXInteger& operator=(const RXInteger& other);
    RXInteger& operator=(RXInteger&& other) noexcept;

    RXInteger operator+(const RXInteger& b) const;
    RXInteger operator+(long b) const;
    RXInteger operator-(const RXInteger& b) const;
    RXInteger operator-(long b) const;
    RXInteger operator*(const RXInteger& b) const;
    // Integer factors multiply exactly; a float factor is rounded to hundredths (see .cpp).
    RXInteger operator*(int b) const;
    RXInteger operator*(long b) const;
    RXInteger operator*(float f) const;
    // Floor division; a zero divisor throws std::invalid_argument.
    RXInteger operator/(const RXInteger& b) const;
    RXInteger operator/(int b) const;
    RXInteger operator/(long b) const;
    RXInteger operator/(unsigned long b) const;
    // Value minus the floor quotient times b; a zero divisor throws.
    RXInteger operator%(const RXInteger& b) const;
    RXInteger operator%(int b) const;
    // get() taken as an int, raised to the power n.
    RXInteger operator^(int n) const;

    RXInteger& operator+=(const RXInteger& b);
    RXInteger& operator+=(long b);
    RXInteger& operator-=(const RXInteger& b);
    RXInteger& operator-=(long b);
    RXInteger& operator*=(const RXInteger& b);
    RXInteger& operator*=(int b);
    RXInteger& operator*=(long b);
    RXInteger& operator*=(float f);
    RXInteger& operator/=(const RXInteger& b);
    RXInteger& operator/=(int b);
    RXInteger& operator/=(long b);
    RXInteger& operator/=(unsigned long b);

    void add(const RXInteger& b);
    void add(long b);
    void sub(const RXInteger& b);
    void sub(long b);
    void mul(const RXInteger& b);
    void mul(long b);
    void div(const RXInteger& b);
    void div(unsigned long b);
    // Sets the value to base raised to exp (a negative exp gives the truncated fraction).
    void pow(int base, int exp);

    bool operator==(const RXInteger& b) const { return compare(b) == 0; }
    bool operator!=(const RXInteger& b) const { return compare(b) != 0; }
    bool operator<(const RXInteger& b) const { return compare(b) < 0; }
    bool operator<=(const RXInteger& b) const { return compare(b) <= 0; }
    bool operator>(const RXInteger& b) const { return compare(b) > 0; }
    bool operator>=(const RXInteger& b) const { return compare(b) >= 0; }
    bool operator==(int b) const { return compare(static_cast<long>(b)) == 0; }
    bool operator!=(int b) const { return compare(static_cast<long>(b)) != 0; }
    bool operator<(int b) const { return compare(static_cast<long>(b)) < 0; }
    bool operator<=(int b) const { return compare(static_cast<long>(b)) <= 0; }
    bool operator>(int b) const { return compare(static_cast<long>(b)) > 0; }
    bool operator>=(int b) const { return compare(static_cast<long>(b)) >= 0; }
    // Negative, zero or positive as the sign of value minus the other.
    int compare(const RXInteger& b) const {
        if (!isBig() && !b.isBig()) return (m_rep.word.value > b.m_rep.word.value) - (m_rep.word.value < b.m_rep.word.value);
        return compareWide(b);
    }
    int compare(long b) const {
        if (!isBig()) return (m_rep.word.value > b) - (m_rep.word.value < b);
        return mpz_sgn(&m_rep.big);  // a wide number lies outside every word
    }

    // -1, 0 or 1 as the sign of the number.
    int sign() const;
    // Whether the number fits a signed machine word (then get() returns it exactly).
    bool fitsLong() const { return !isBig(); }
    // The number as a GMP integer, and the number of a GMP integer (for code that works in
    // GMP itself).
    void toMpz(mpz_ptr out) const;
    void setMpz(mpz_srcptr v);

    // The decimal text joined to a string.
    std::string operator+(const std::string& s) const;

    // Plain decimal digits, "-" for a negative number.
    std::string str() const;
    // Clamped to the signed 64-bit range.
    long long get() const;
    // The low 64 bits of the magnitude with the sign applied (exact in the signed range).
    long long getInt64() const;
    // 0 for zero and negative values.
    unsigned long long getUINT64() const;
    double getDouble() const;

    // "12a" reads as 12000, "5b" as 5000000: a trailing letter adds three zeros per place.
    void setNumberWithStrData(const std::string& text);

    // Comma text under seven characters, unit text (lead digits, two truncated decimals and
    // the suffix of table row n) from seven.
    void setString();
    // The unit text from four characters on, plain digits below.
    void setString2();

    // The unit-suffix table of the display texts: row n, string column 0 holds the suffix
    // of 1000^n. Set by the renderer when it loads the table; without one, suffixes are
    // empty.
    static void setUnitTable(const RXExcel* table);
    static const RXExcel* unitTable();
    // Loads the data table "unit_desc" into a table that lives as long as the process and
    // installs it; until the renderer owns the table, start-up calls this. A later call
    // loads a fresh copy and installs that (earlier copies stay valid for readers that
    // still hold them). false when the table file is missing.
    static bool loadUnitTable();

private:
    friend struct RXIntegerOps;

    // The word form: the tag overlaps the GMP integer's allocation count, which is never
    // negative, so the tag alone tells the forms apart (the two structs share that first
    // member, so reading it through either is defined).
    static constexpr int kWordTag = -1;
    struct Word {
        int tag;
        int unused;
        long value;
    };
    union Rep {
        Word word;
        __mpz_struct big;  // only ever holds a number outside the word's range
    };
    Rep m_rep;

    bool isBig() const { return m_rep.word.tag != kWordTag; }
    void setWord(long v) {
        m_rep.word.tag = kWordTag;
        m_rep.word.unused = 0;
        m_rep.word.value = v;
    }
    // Frees the GMP integer, if any; the form is left undefined until a set.
    void release() {
        if (isBig()) mpz_clear(&m_rep.big);
    }
    // Takes over an initialised GMP integer: inline when it fits the word (and r is then
    // cleared), otherwise as this object's GMP integer.
    void adopt(mpz_ptr r);
    // Brings a GMP form whose number now fits the word back inline.
    void normalise();
    // Runs op(out) with out a GMP integer to write the result into (this object's own when
    // it already has one), then keeps the result in the smallest form.
    template <class Op>
    void computeWide(Op op);
    int compareWide(const RXInteger& b) const;
    void setUnsigned(unsigned long long v);
    void buildDisplayText(int unitFrom);
};

static_assert(sizeof(long) == 8 && sizeof(long long) == 8, "RXInteger keeps its inline numbers in a 64-bit long");
static_assert(sizeof(RXInteger) == 24, "a number is its two-word form and its display text's word");

RXInteger operator+(long a, RXInteger& b);
std::string operator+(const std::string& s, RXInteger& b);
