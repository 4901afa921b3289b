#include "engine/RXUtil.h"

#include <algorithm>
#include <sstream>

namespace {

template <typename T>
T extract(const std::string& text) {
    std::istringstream in(text);
    T v = 0;
    if (!(in >> v)) return 0;
    return v;
}

}  // namespace

int RXUtil::StringToInt(std::string text) { return extract<int>(text); }
long long RXUtil::StringToInt64(std::string text) { return extract<long long>(text); }

int RXUtil::getDataCountInString(std::string text) {
    if (text.empty()) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1;
}

int RXUtil::getDataInString(std::string text, int k) {
    int count = getDataCountInString(text);
    if (count <= 1) return StringToInt(text);
    if (k < 0) k = 0;
    k %= count;
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) start = text.find('|', start) + 1;
    std::size_t end = text.find('|', start);
    return StringToInt(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}
