#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// A whole file's bytes and their count, as the engine's file read hands them out.
class Data {
public:
    Data() = default;
    explicit Data(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)), m_null(false) {}
    Data(const unsigned char* bytes, std::size_t size) : m_bytes(bytes, bytes + size), m_null(false) {}

    const unsigned char* getBytes() const { return m_bytes.data(); }
    unsigned char* getBytes() { return m_bytes.data(); }
    std::size_t getSize() const { return m_bytes.size(); }
    // Null: nothing was read (a missing or unreadable file); an empty file is not null.
    bool isNull() const { return m_null; }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
    bool m_null = true;
};

}  // namespace platform
