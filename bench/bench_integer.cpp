// RXInteger beside the same work on bare GMP integers, on game-sized values (up to 10^30).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstring>
#include <string>

#include "engine/RXInteger.h"

namespace {

// Operands with the given number of decimal digits.
std::string digits(int n, char lead) {
    // digits(6, '9') gives "977777". n must be at least 1, since the first character is
    // overwritten.
    std::string s(static_cast<std::size_t>(n), '7');
    s[0] = lead;
    return s;
}

// Owns two initialized GMP integers and clears them at the end of the benchmark. It must not be
// copied: both copies would clear the same limbs.
struct RawPair {
    mpz_t a, b;
    explicit RawPair(int n) {
        mpz_init_set_str(a, digits(n, '9').c_str(), 10);
        mpz_init_set_str(b, digits(n, '3').c_str(), 10);
    }
    ~RawPair() {
        mpz_clear(a);
        mpz_clear(b);
    }
};

// Each pass makes and destroys a new result, so the cost of its storage is part of the figure.
// Gmp_Add matches this with mpz_init and mpz_clear inside its loop.
void RXInteger_Add(benchmark::State& state) {
    RXInteger a(digits(static_cast<int>(state.range(0)), '9')), b(digits(static_cast<int>(state.range(0)), '3'));
    for (auto _ : state) {
        RXInteger c = a + b;
        benchmark::DoNotOptimize(c);
    }
}

void Gmp_Add(benchmark::State& state) {
    RawPair p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mpz_t c;
        mpz_init(c);
        mpz_add(c, p.a, p.b);
        benchmark::DoNotOptimize(c);
        mpz_clear(c);
    }
}

// The left operand keeps its sum, so it grows by b in each pass: from 977777, a million passes
// bring it to about 3.8 * 10^11. The size argument is therefore only the starting size, here and
// in Gmp_AddInPlace.
void RXInteger_AddInPlace(benchmark::State& state) {
    RXInteger a(digits(static_cast<int>(state.range(0)), '9')), b(digits(static_cast<int>(state.range(0)), '3'));
    for (auto _ : state) {
        a += b;
        benchmark::DoNotOptimize(a);
    }
}

void Gmp_AddInPlace(benchmark::State& state) {
    RawPair p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mpz_add(p.a, p.a, p.b);
        benchmark::DoNotOptimize(p.a);
    }
}

// The operands stay as they are and the product has about twice their digits: 977777 * 377777 has
// 12.
void RXInteger_Multiply(benchmark::State& state) {
    RXInteger a(digits(static_cast<int>(state.range(0)), '9')), b(digits(static_cast<int>(state.range(0)), '3'));
    for (auto _ : state) {
        RXInteger c = a * b;
        benchmark::DoNotOptimize(c);
    }
}

void Gmp_Multiply(benchmark::State& state) {
    RawPair p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mpz_t c;
        mpz_init(c);
        mpz_mul(c, p.a, p.b);
        benchmark::DoNotOptimize(c);
        mpz_clear(c);
    }
}

// The operands have equal length and differ in their first digit, 9 against 3, so the answer is
// false in each pass.
void RXInteger_Compare(benchmark::State& state) {
    RXInteger a(digits(static_cast<int>(state.range(0)), '9')), b(digits(static_cast<int>(state.range(0)), '3'));
    for (auto _ : state) {
        bool less = a < b;
        benchmark::DoNotOptimize(less);
    }
}

void Gmp_Compare(benchmark::State& state) {
    RawPair p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool less = mpz_cmp(p.a, p.b) < 0;
        benchmark::DoNotOptimize(less);
    }
}

void RXInteger_SetString(benchmark::State& state) {
    RXInteger a(digits(static_cast<int>(state.range(0)), '1'));
    for (auto _ : state) {
        a.setString();
        benchmark::DoNotOptimize(a.displayText);
    }
}

void RXInteger_SetString2(benchmark::State& state) {
    RXInteger a(digits(static_cast<int>(state.range(0)), '1'));
    for (auto _ : state) {
        a.setString2();
        benchmark::DoNotOptimize(a.displayText);
    }
}

// The bare equivalent of a display text: the decimal digits, then the walk that picks
// the lead digits, the two decimals and the group count (or the comma position).
void Gmp_GetStrAndDigitWalk(benchmark::State& state) {
    mpz_t a;
    mpz_init_set_str(a, digits(static_cast<int>(state.range(0)), '1').c_str(), 10);
    // Kept outside the loop so that later passes can reuse its capacity.
    std::string out;
    for (auto _ : state) {
        // mpz_get_str needs room for the digits, a sign and the terminator: 32 bytes for the
        // largest size used, 30 digits.
        char buf[96];
        mpz_get_str(buf, 10, a);
        int len = static_cast<int>(std::strlen(buf));
        out.clear();
        // Below seven digits the number is shown whole, with a comma before the last three:
        // "177777" becomes "177,777".
        if (len < 7) {
            if (len >= 4) {
                out.append(buf, static_cast<std::size_t>(len - 3));
                out += ',';
                out.append(buf + len - 3, 3);
            } else {
                out.append(buf, static_cast<std::size_t>(len));
            }
        } else {
            // The subtraction keeps one to three lead digits when the length divides by three: 15
            // digits give 4 groups and 3 lead digits, not 5 and none.
            int groups = len / 3 - (len % 3 == 0);
            int lead = len - 3 * groups;
            out.append(buf, static_cast<std::size_t>(lead));
            // Trailing zeros of the two decimals are dropped, but a zero before a nonzero digit is
            // kept: 1500000 gives "1.5", 1050000 gives "1.05" and 1000000 gives "1". With at least
            // seven digits, both reads stay inside the number.
            if (buf[lead] != '0') out += '.', out += buf[lead];
            if (buf[lead + 1] != '0') out += buf[lead] != '0' ? std::string(1, buf[lead + 1]) : std::string(".0") + buf[lead + 1];
            // The group count does not reach the text, so it is handed over here to count as used.
            benchmark::DoNotOptimize(groups);
        }
        benchmark::DoNotOptimize(out.data());
    }
    mpz_clear(a);
}

}  // namespace

// Six digits take the comma branch of the digit walk, 15 and 30 the grouped one. With 64-bit limbs
// the first two sizes fit in one limb and 30 digits need two.
#define RX_SIZES ->Arg(6)->Arg(15)->Arg(30)
BENCHMARK(RXInteger_Add) RX_SIZES;
BENCHMARK(Gmp_Add) RX_SIZES;
BENCHMARK(RXInteger_AddInPlace) RX_SIZES;
BENCHMARK(Gmp_AddInPlace) RX_SIZES;
BENCHMARK(RXInteger_Multiply) RX_SIZES;
BENCHMARK(Gmp_Multiply) RX_SIZES;
BENCHMARK(RXInteger_Compare) RX_SIZES;
BENCHMARK(Gmp_Compare) RX_SIZES;
BENCHMARK(RXInteger_SetString) RX_SIZES;
BENCHMARK(RXInteger_SetString2) RX_SIZES;
BENCHMARK(Gmp_GetStrAndDigitWalk) RX_SIZES;

BENCHMARK_MAIN();
