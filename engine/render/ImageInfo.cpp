// PNG and JPEG header parsing: enough to size a sprite without decoding its picture.
#include "engine/render/ImageInfo.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}
unsigned be16(const std::uint8_t* p) {
    return (unsigned(p[0]) << 8) | p[1];
}

bool readPng(const std::uint8_t* d, std::size_t n, ImageInfo& info) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(d, signature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return false;
    std::uint32_t w = be32(d + 16), h = be32(d + 20);
    // The size as the header claims it (at most 2^31 - 1, as PNG allows); whether it may be
    // decoded is the caller's to decide.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
        return false;
    info.width = int(w);
    info.height = int(h);
    return true;
}

bool readJpeg(const std::uint8_t* d, std::size_t n, ImageInfo& info) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF)
            return false;
        std::uint8_t marker = d[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        unsigned len = be16(d + i + 2);
        if (len < 2)
            return false;
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > n)
                return false;
            unsigned h = be16(d + i + 5), w = be16(d + i + 7);
            if (w == 0 || h == 0)
                return false;
            info.width = int(w);
            info.height = int(h);
            return true;
        }
        i += 2 + len;
    }
    return false;
}

} // namespace

bool readImageInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info) {
    return readPng(data, size, info) || readJpeg(data, size, info);
}

bool readImageInfo(const std::string& path, ImageInfo& info) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // A PNG's size is in its first 24 bytes; a JPEG's frame header follows its metadata
    // segments, which are rarely longer than a few tens of kilobytes.
    std::vector<std::uint8_t> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    if (readImageInfo(head.data(), head.size(), info))
        return true;
    if (head.size() < 64 * 1024 || head.size() < 2 || head[0] != 0xFF || head[1] != 0xD8)
        return false;
    std::vector<std::uint8_t> all(head);
    all.insert(all.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return readImageInfo(all.data(), all.size(), info);
}

} // namespace eng
