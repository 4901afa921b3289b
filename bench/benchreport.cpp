// benchreport [--present] BUDGETS RESULTS.json...: one table of figure, value, budget and ratio from the
// benchmark programs' JSON output (--benchmark_format=json), for scripts/bench.
//
// A budget line (bench/budgets.txt), fields separated by '|', '#' starts a comment:
//   figure | benchmark | field | <= LIMIT [UNIT] | beside BASELINE
//   figure | benchmark | field | <= FACTOR x BASELINE
//   figure | benchmark | field | report          (shown, no budget)
// benchmark is a benchmark's name without its option suffixes (min_time:..., manual_time,
// iterations:...); a name ending in "/*" stands for every benchmark under it. field is
// real_time, cpu_time or a counter's name. Times are converted to UNIT (ns, us, ms, s).
// "beside" only shows the baseline's value; "x" makes the budget a ratio to it.
//
// Exit status: 0 when every figure is within its budget + 20 % (the machines are noisy), 1
// when one misses by more, or is absent, or its benchmark failed; 2 on bad arguments.
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kSlack = 1.2;

struct Result {
    std::map<std::string, double> fields;
    std::string unit = "ns";
    std::string error;
};

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string& s, char c) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, c);) out.push_back(trim(part));
    return out;
}

// The name without the option segments Google Benchmark appends.
std::string baseName(const std::string& name) {
    std::string out;
    for (const std::string& seg : split(name, '/')) {
        if (seg.rfind("min_time:", 0) == 0 || seg.rfind("iterations:", 0) == 0 || seg.rfind("repeats:", 0) == 0 ||
            seg == "manual_time" || seg == "real_time" || seg == "process_time")
            continue;
        out += (out.empty() ? "" : "/") + seg;
    }
    return out;
}

double toUnit(double value, const std::string& from, const std::string& to) {
    auto ns = [](const std::string& u) {
        if (u == "us") return 1e3;
        if (u == "ms") return 1e6;
        if (u == "s") return 1e9;
        return 1.0;
    };
    return value * ns(from) / ns(to);
}

bool isTime(const std::string& field) { return field == "real_time" || field == "cpu_time"; }

bool readResults(const std::string& path, std::map<std::string, Result>* out, std::vector<std::string>* order) {
    std::ifstream in(path);
    Json::Value doc;
    Json::CharReaderBuilder reader;
    std::string why;
    if (!in || !Json::parseFromStream(reader, in, &doc, &why) || !doc.isObject() || !doc["benchmarks"].isArray()) {
        std::fprintf(stderr, "benchreport: %s: not benchmark output%s%s\n", path.c_str(), why.empty() ? "" : ": ",
                     why.c_str());
        return false;
    }
    for (const Json::Value& b : doc["benchmarks"]) {
        if (!b.isObject() || !b["name"].isString()) continue;
        if (b.isMember("run_type") && b["run_type"].asString() != "iteration") continue;
        const std::string name = baseName(b["name"].asString());
        Result r;
        if (b["time_unit"].isString()) r.unit = b["time_unit"].asString();
        if (b["error_occurred"].asBool()) r.error = b["error_message"].asString();
        for (const std::string& key : b.getMemberNames())
            if (b[key].isNumeric()) r.fields[key] = b[key].asDouble();
        if (!out->count(name)) order->push_back(name);
        (*out)[name] = r;
    }
    return true;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.3g", v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    // --present: figures of benchmarks that were not run are left out (a partial run).
    const bool presentOnly = argc > 1 && std::string(argv[1]) == "--present";
    if (presentOnly) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: benchreport [--present] BUDGETS RESULTS.json...\n");
        return 2;
    }
    std::map<std::string, Result> results;
    std::vector<std::string> order;
    for (int i = 2; i < argc; ++i) readResults(argv[i], &results, &order);

    std::ifstream budgets(argv[1]);
    if (!budgets) {
        std::fprintf(stderr, "benchreport: cannot read %s\n", argv[1]);
        return 2;
    }
    int missed = 0, lineNo = 0;
    std::printf("%-34s %-34s %12s %14s %7s  %s\n", "figure", "benchmark", "value", "budget", "ratio", "");
    for (std::string line; std::getline(budgets, line);) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (trim(line).empty()) continue;
        const std::vector<std::string> f = split(line, '|');
        const bool reportOnly = f.size() >= 4 && f[3] == "report";
        if (f.size() < 4 || (f[3].rfind("<=", 0) != 0 && !reportOnly)) {
            std::fprintf(stderr, "benchreport: %s:%d: expected figure | benchmark | field | <= budget\n", argv[1],
                         lineNo);
            return 2;
        }
        const std::string figure = f[0], pattern = f[1], field = f[2];
        std::istringstream limit(reportOnly ? std::string() : f[3].substr(2));
        double budget = 0;
        std::string unit, beside, baseline;
        limit >> budget >> unit;
        if (unit == "x") {
            limit >> baseline;
            unit.clear();
        } else if (f.size() > 4 && f[4].rfind("beside ", 0) == 0) {
            beside = trim(f[4].substr(7));
        }
        // The benchmarks the pattern names.
        std::vector<std::string> names;
        const bool all = pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, "/*") == 0;
        for (const std::string& n : order)
            if (all ? n.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0 : n == pattern) names.push_back(n);
        if (names.empty()) names.push_back(pattern);
        auto valueOf = [&](const std::string& n, const std::string& wanted, double* v, std::string* why) {
            auto it = results.find(n);
            if (it == results.end() || !it->second.error.empty()) {
                *why = it == results.end() ? "not run" : it->second.error;
                return false;
            }
            auto fv = it->second.fields.find(wanted);
            if (fv == it->second.fields.end()) {
                *why = "no " + wanted;
                return false;
            }
            *v = isTime(wanted) && !unit.empty() ? toUnit(fv->second, it->second.unit, unit) : fv->second;
            if (isTime(wanted) && unit.empty() && !baseline.empty()) *v = toUnit(fv->second, it->second.unit, "ns");
            return true;
        };
        for (const std::string& n : names) {
            double v = 0, base = 0;
            std::string why;
            bool ok = valueOf(n, field, &v, &why);
            if (ok && !baseline.empty()) {
                ok = valueOf(baseline, field, &base, &why) && base > 0;
                if (ok) v /= base;
                else if (why.empty()) why = "baseline is 0";
            }
            const std::string label = all ? figure + " " + n.substr(pattern.size() - 1) : figure;
            if (!ok && presentOnly && why == "not run") continue;
            if (!ok) {
                ++missed;
                std::printf("%-34s %-34s %12s %14s %7s  FAILED: %s\n", label.c_str(), n.c_str(), "-",
                            ("<= " + number(budget) + (unit.empty() ? "" : " " + unit)).c_str(), "-", why.c_str());
                continue;
            }
            if (reportOnly) {
                std::printf("%-34s %-34s %12s %14s %7s  reported\n", label.c_str(), n.c_str(), number(v).c_str(), "-",
                            "-");
                continue;
            }
            // A budget of 0 (nothing allowed) is met by 0 only.
            const double ratio = budget > 0 ? v / budget : (v > 0 ? 99.0 : 0.0);
            const char* verdict = ratio <= 1.0 ? "ok" : ratio <= kSlack ? "over, within noise" : "MISSED";
            if (ratio > kSlack) ++missed;
            std::string shown = number(v) + (baseline.empty() ? (unit.empty() ? "" : " " + unit) : " x");
            std::string note;
            if (!beside.empty()) {
                double b = 0;
                std::string w;
                if (valueOf(beside, field, &b, &w)) note = "  (beside " + beside + ": " + number(b) + " " + unit + ")";
            }
            if (!baseline.empty()) note = "  (x " + baseline + ")";
            std::printf("%-34s %-34s %12s %14s %7.2f  %s%s\n", label.c_str(), n.c_str(), shown.c_str(),
                        ("<= " + number(budget) + (unit.empty() ? (baseline.empty() ? "" : " x") : " " + unit)).c_str(),
                        ratio, verdict, note.c_str());
        }
    }
    if (missed) std::printf("\n%d figure(s) missed their budget by more than 20 %% or did not run\n", missed);
    return missed ? 1 : 0;
}
