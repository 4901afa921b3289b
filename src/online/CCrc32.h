#pragma once
// Table-driven CRC-32, most significant bit first, generator 0x04C11DB7, no reflection and
// no final complement (the CRC-32/MPEG-2 table). The caller chooses the start value. Pure.
class CCrc32 {
public:
    // For each byte: crc = table[(crc >> 24) ^ byte] ^ (crc << 8), kept to 32 bits. The last
    // argument has no effect.
    static unsigned long GetCrc32(const unsigned char* data, unsigned long length, unsigned long start,
                                  unsigned char unused = 0);
};
