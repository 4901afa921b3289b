#pragma once
#include <gmp.h>

#include <string>

class RXExcel;

// Arbitrary-precision signed integer with the short display text in which the game shows
// big numbers. Division is floor division. The display text is a cache that only
// setString / setString2 write: arithmetic and assignment leave it alone, and a copy
// starts with an empty text.
class RXInteger {
public:
    mpz_t value;
    std::string displayText;

    RXInteger() { mpz_init(value); }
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
    ~RXInteger() { mpz_clear(value); }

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

    RXInteger operator+(const RXInteger& b) const { RXInteger r; mpz_add(r.value, value, b.value); return r; }
    RXInteger operator+(long b) const;
    RXInteger operator-(const RXInteger& b) const { RXInteger r; mpz_sub(r.value, value, b.value); return r; }
    RXInteger operator-(long b) const;
    RXInteger operator*(const RXInteger& b) const { RXInteger r; mpz_mul(r.value, value, b.value); return r; }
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

    RXInteger& operator+=(const RXInteger& b) { mpz_add(value, value, b.value); return *this; }
    RXInteger& operator+=(long b);
    RXInteger& operator-=(const RXInteger& b) { mpz_sub(value, value, b.value); return *this; }
    RXInteger& operator-=(long b);
    RXInteger& operator*=(const RXInteger& b) { mpz_mul(value, value, b.value); return *this; }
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

    bool operator==(const RXInteger& b) const { return mpz_cmp(value, b.value) == 0; }
    bool operator!=(const RXInteger& b) const { return mpz_cmp(value, b.value) != 0; }
    bool operator<(const RXInteger& b) const { return mpz_cmp(value, b.value) < 0; }
    bool operator<=(const RXInteger& b) const { return mpz_cmp(value, b.value) <= 0; }
    bool operator>(const RXInteger& b) const { return mpz_cmp(value, b.value) > 0; }
    bool operator>=(const RXInteger& b) const { return mpz_cmp(value, b.value) >= 0; }
    bool operator==(int b) const { return mpz_cmp_si(value, b) == 0; }
    bool operator!=(int b) const { return mpz_cmp_si(value, b) != 0; }
    bool operator<(int b) const { return mpz_cmp_si(value, b) < 0; }
    bool operator<=(int b) const { return mpz_cmp_si(value, b) <= 0; }
    bool operator>(int b) const { return mpz_cmp_si(value, b) > 0; }
    bool operator>=(int b) const { return mpz_cmp_si(value, b) >= 0; }
    // Negative, zero or positive as the sign of value minus the other.
    int compare(const RXInteger& b) const;
    int compare(long b) const;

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
    void buildDisplayText(int unitFrom);
};

RXInteger operator+(long a, RXInteger& b);
std::string operator+(const std::string& s, RXInteger& b);
