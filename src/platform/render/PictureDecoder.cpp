/*
 * Reads the size of a PNG or JPEG from its header bytes and passes the data to an installed decode
 * function only when that size is within the limits. DecodePicture peeks first, then decodes, then
 * compares the result with the header. The decoder is shared by the whole process and has to be
 * set before the first decode.
 */
#include "platform/render/PictureDecoder.h"

#include <atomic>
#include <cstdint>

namespace jam {

namespace {

// Atomic, so one thread may install a decoder while another loads it.
std::atomic<PictureDecodeFn> g_decode{nullptr};

uint32_t Be32(std::string_view b, size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
    // signed.
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

uint32_t Be16(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return (u(0) << 8) | u(1);
}

bool PeekPng(std::string_view b, int& w, int& h) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // 24 bytes hold the signature (8), the chunk's length and type (8) and the two sizes (8), so
    // the reads below stay in range.
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return false;
    uint32_t width = Be32(b, 16), height = Be32(b, 20);
    // Larger values would not fit the int results.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Walks the JPEG markers up to the first start-of-frame, which carries the size.
bool PeekJpeg(std::string_view b, int& w, int& h) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xff ||
        static_cast<unsigned char>(b[1]) != 0xd8)
        return false;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xff) return false;
        unsigned marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xff) {
            ++i;  // fill byte
            continue;
        }
        // These markers stand alone, with no length field to read.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so a length of 16 at i = 2
        // leads to i = 20.
        uint32_t len = Be16(b, i + 2);
        if (len < 2) return false;
        // The three codes left out lie in the frame range but do not start a frame; 0xc4, for one,
        // holds Huffman tables.
        bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // The width ends at byte i + 8, after marker, length, precision and height.
            if (i + 9 > b.size()) return false;
            uint32_t height = Be16(b, i + 5), width = Be16(b, i + 7);
            if (width == 0 || height == 0) return false;
            w = static_cast<int>(width);
            h = static_cast<int>(height);
            return true;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // image data before any frame
        i += 2 + len;
    }
    return false;
}

}  // namespace

// Both peeks write the size only on success, so width and height are unchanged when this returns
// false.
bool PeekPictureSize(std::string_view bytes, PictureFormat& format, int& width, int& height) {
    if (PeekPng(bytes, width, height)) {
        format = PictureFormat::Png;
        return true;
    }
    if (PeekJpeg(bytes, width, height)) {
        format = PictureFormat::Jpeg;
        return true;
    }
    format = PictureFormat::Unknown;
    return false;
}

bool DecodePicture(std::string_view bytes, const PictureLimits& limits, Picture& out,
                   std::string& why) {
    PictureFormat format;
    int w = 0, h = 0;
    if (!PeekPictureSize(bytes, format, w, h)) {
        why = "not a PNG or JPEG picture";
        return false;
    }
    if (w > limits.maxWidth || h > limits.maxHeight) {
        why = "the picture is " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels, more than " + std::to_string(limits.maxWidth) + " x " +
              std::to_string(limits.maxHeight);
        return false;
    }
    PictureDecodeFn decode = g_decode.load();
    if (!decode) {
        why = "no picture decoder is installed";
        return false;
    }
    // Decoding into a local leaves out untouched on every failure.
    Picture p;
    if (!decode(bytes, format, p, why)) return false;
    if (p.width != w || p.height != h ||
        p.rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        why = "the picture's data does not match its header";
        return false;
    }
    out = std::move(p);
    return true;
}

void SetPictureDecoder(PictureDecodeFn decode) {
    g_decode.store(decode);
}

}  // namespace jam
