#include "graphics/RXGid.h"

#include <cstdint>

namespace {

// Little-endian fields read strictly inside the buffer: a field that does not fit fails
// the whole read instead of yielding a guess.
class SheetReader {
public:
    SheetReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    std::size_t remaining() const { return m_pos <= m_size ? m_size - m_pos : 0; }
    void seek(std::size_t p) {
        if (p > m_size)
            m_ok = false;
        else
            m_pos = p;
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    std::int16_t s16() { return static_cast<std::int16_t>(take(2)); }
    std::int32_t s32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(take(4))); }
    void skip(std::size_t n) {
        if (!m_ok || remaining() < n)
            m_ok = false;
        else
            m_pos += n;
    }

private:
    std::uint64_t take(std::size_t n) {
        if (!m_ok || remaining() < n) {
            m_ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(m_data[m_pos + i]) << (8 * i);
        m_pos += n;
        return v;
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// Bytes from the stored offset of a separate image to its picture, by version.
std::int64_t pictureOffsetAddition(unsigned char v) {
    if (v < '9') return 20;
    if (v <= 'A') return 60;
    if (v <= 'C') return 61;
    if (v == 'D') return 62;
    return 0;
}

// A table of sixteen-bit entries: -1 stands for the first entry.
void readShortTable(SheetReader& in, RXImage& image, int entries) {
    image.costumeTable.resize(static_cast<std::size_t>(entries));
    for (auto& e : image.costumeTable) e = in.s16();
    for (auto& e : image.costumeTable)
        if (e == -1) e = image.costumeTable[0];
}

// Ten 32-bit values make a table only when one of them is non-negative; each keeps its low
// 16 bits, and all ones there stands for the first value.
void readIntTable(SheetReader& in, RXImage& image) {
    std::int32_t values[10];
    bool any = false;
    for (auto& v : values) {
        v = in.s32();
        if (v >= 0) any = true;
    }
    if (!any) return;
    image.hasCostumeTable = true;
    image.costumeTable.resize(10);
    auto low = [](std::int32_t v) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu); };
    for (int i = 0; i < 10; ++i) {
        std::uint16_t bits = low(values[i]) == 0xFFFFu ? low(values[0]) : low(values[i]);
        image.costumeTable[static_cast<std::size_t>(i)] = static_cast<short>(bits);
    }
}

// The fields both layouts begin with.
void readCommon(SheetReader& in, RXImage& image) {
    std::uint16_t w = in.u16(), h = in.u16();
    in.skip(6);
    std::uint16_t ax = in.u16(), ay = in.u16();
    std::uint16_t r1 = in.u16(), r2 = in.u16();
    in.skip(1);
    image.additive = in.u8() == 1;
    image.width = w;
    image.height = h;
    image.anchorPixelX = ax;
    image.anchorPixelY = ay;
    // A zero size has no fraction to give: the anchor then sits at the top left.
    image.anchorX = w ? static_cast<float>(ax) / static_cast<float>(w) : 0.0f;
    image.anchorY = h ? 1.0f - static_cast<float>(ay) / static_cast<float>(h) : 1.0f;
    image.ratioX = w ? static_cast<float>(r1 / w) : 0.0f;
    image.ratioY = h ? static_cast<float>(r2 / h) : 0.0f;
}

}  // namespace

bool RXGid::parse(const unsigned char* data, std::size_t size, bool decodeSeparate) {
    releaseImages();
    packMode = 0;
    sheetWidth = sheetHeight = 0;
    headerByte = 0;
    version = 0;
    if (!data || size < 2 || data[0] != 'G' || data[1] != 'B') return true;

    SheetReader in(data, size);
    in.skip(2);
    unsigned char v = in.u8();
    int n = in.u16();
    if (!in.ok()) return false;
    version = v;
    // The older layouts carry pictures that are not decoded.
    if (v < '7') return true;
    if (v >= '8') {
        packMode = in.u8();
        sheetWidth = in.u16();
        sheetHeight = in.u16();
    }
    if (v >= 'C') headerByte = in.u8();
    if (!in.ok()) return false;

    std::vector<std::unique_ptr<RXImage>> read;
    auto fail = [&] {
        releaseImages();
        return false;
    };

    if (packMode == 1) {
        if (in.remaining() / 8 < static_cast<std::size_t>(n)) return fail();
        rectangles.resize(static_cast<std::size_t>(n));
        for (auto& r : rectangles)
            for (auto& f : r) f = in.u16();
        for (int i = 0; i < n; ++i) {
            auto image = std::make_unique<RXImage>();
            readCommon(in, *image);
            if (v >= 'B') image->extraByte = in.u8();
            if (v >= 'D') image->back = in.u8() != 0;
            if (v >= 'E') {
                image->hasCostumeTable = in.u8() == 1;
                if (image->hasCostumeTable) readShortTable(in, *image, v == 'E' ? 30 : 50);
            } else if (v >= '9') {
                readIntTable(in, *image);
            }
            if (!in.ok()) return fail();
            read.push_back(std::move(image));
        }
        if (n > 0) {
            // The rest of the file is the packed picture; a picture the decoder cannot read
            // leaves the sheet without a usable texture, not without its images.
            read[0]->loadTexture(const_cast<unsigned char*>(data + in.pos()), static_cast<int>(in.remaining()));
        }
    } else {
        if (in.remaining() / 4 < static_cast<std::size_t>(n)) return fail();
        std::vector<std::int64_t> offsets(static_cast<std::size_t>(n));
        for (auto& o : offsets) o = in.s32();
        const std::int64_t addition = pictureOffsetAddition(v);
        const auto fileSize = static_cast<std::int64_t>(size);
        for (int i = 0; i < n; ++i) {
            std::int64_t stored = offsets[static_cast<std::size_t>(i)];
            if (stored < 0 || stored >= fileSize) return fail();
            in.seek(static_cast<std::size_t>(stored));
            auto image = std::make_unique<RXImage>();
            readCommon(in, *image);
            if (v >= 'B') in.skip(1);
            if (v >= 'D') in.skip(1);
            if (v >= '9' && v <= 'D') readIntTable(in, *image);
            if (v >= 'E') {
                image->hasCostumeTable = in.u8() == 1;
                if (image->hasCostumeTable) readShortTable(in, *image, 30);
            }
            if (!in.ok()) return fail();
            // The picture runs to the next image's picture (the last one to the end of the
            // file). From 'E' on the stored offset is the record's own start, so the picture
            // begins where the record ends.
            std::int64_t begin = v >= 'E' ? static_cast<std::int64_t>(in.pos()) : stored + addition;
            std::int64_t end = i + 1 < n ? offsets[static_cast<std::size_t>(i) + 1] + addition : fileSize;
            if (begin > end || end > fileSize) return fail();
            if (decodeSeparate)
                image->loadTexture(const_cast<unsigned char*>(data + begin), static_cast<int>(end - begin));
            read.push_back(std::move(image));
        }
    }
    images = std::move(read);
    count = static_cast<int>(images.size());
    return true;
}

void RXGid::releaseImages() {
    for (auto& image : images) image->release();
    images.clear();
    images.shrink_to_fit();
    rectangles.clear();
    rectangles.shrink_to_fit();
    count = 0;
}

void RXGid::clear() {
    releaseImages();
    loaded = false;
    name.clear();
    useCount = 0;
}

bool RXGid::textureOf(int i, std::shared_ptr<platform::Texture2D>* texture, std::array<float, 4>* rect) const {
    const std::shared_ptr<platform::Texture2D>* found = textureOf(i, rect);
    if (!found) return false;
    *texture = *found;
    return true;
}

const std::shared_ptr<platform::Texture2D>* RXGid::textureOf(int i, std::array<float, 4>* rect) const {
    if (i < 0 || i >= count || static_cast<std::size_t>(i) >= images.size()) return nullptr;
    const RXImage& image = *images[static_cast<std::size_t>(i)];
    if (packMode == 1) {
        if (static_cast<std::size_t>(i) >= rectangles.size()) return nullptr;
        *rect = rectangles[static_cast<std::size_t>(i)];
        return &images[0]->texture;
    }
    *rect = {0.0f, 0.0f, image.width, image.height};
    return &image.texture;
}
