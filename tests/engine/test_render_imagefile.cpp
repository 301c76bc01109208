// Art files are sized from their header before anything is decoded: forged sizes, cut-short
// and foreign headers are refused with the file named, and the refusal costs no memory.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/platform/Files.h"

#include "engine/render/ImageFile.h"
#include "test_render_world.h"

namespace engine::test {
namespace {

// Takes ints so that a braced list can mix characters with values above 127, such as 0x89, without
// narrowing errors. The cast keeps the low 8 bits of each.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Appends the highest byte first, the order PNG uses for its numbers: 60000 (0xEA60) goes out as
// 00 00 EA 60.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG's signature and IHDR (with a CRC nobody checks here), then `extra` bytes of padding.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h, std::size_t extra = 0) {
    std::vector<std::uint8_t> b = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    // The length counts only the chunk's data: 4 bytes of width, 4 of height and the 5 bytes
    // below. With the 8-byte signature, this length, the chunk name and the CRC, the header comes
    // to 33 bytes before any padding.
    Put32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    Put32(b, w);
    Put32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    Put32(b, 0);
    b.resize(b.size() + extra, 0);
    return b;
}

// SOI, an APP0 segment, then a baseline frame header of w x h.
std::vector<std::uint8_t> JpegHeader(int w, int h, int fill = 0) {
    // A JPEG segment length includes its own two bytes, so 6 covers the length and the four
    // letters.
    std::vector<std::uint8_t> b = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F'});
    // JPEG allows any number of extra 0xFF bytes before a marker, so a reader has to skip them to
    // reach the 0xC0 below.
    b.insert(b.end(), static_cast<std::size_t>(fill), 0xFF);
    b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8});
    // A frame header stores height before width, the reverse of PNG. Swapping them would go
    // unnoticed with square sizes, but not with the 640 x 480 case.
    b.insert(b.end(), {static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(w >> 8),
                       static_cast<std::uint8_t>(w), 1, 1, 0x11, 0});
    return b;
}

TEST(ImageHeaders, SizeAndFormatComeFromTheHeaderAlone) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<ImageHeader> expected;
        const char* error;
    };
    std::vector<std::uint8_t> notIhdr = PngHeader(4, 4);
    // Byte 12 is the first letter of the chunk name, after the 8-byte signature and 4-byte length,
    // so the size fields stay valid and only the name is wrong.
    notIhdr[12] = 'g';
    std::vector<std::uint8_t> sosFirst = Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});
    const Case cases[] = {
        {"PNG", PngHeader(60000, 60000), ImageHeader{ImageFormat::Png, 60000, 60000}, ""},
        {"PNG largest", PngHeader(0x7fffffff, 1), ImageHeader{ImageFormat::Png, 0x7fffffff, 1}, ""},
        {"PNG too wide for the format", PngHeader(0x80000000u, 1), std::nullopt, "PNG with an impossible size"},
        {"PNG zero high", PngHeader(16, 0), std::nullopt, "PNG with an impossible size"},
        {"PNG other chunk first", notIhdr, std::nullopt, "PNG without its IHDR header first"},
        {"JPEG", JpegHeader(640, 480), ImageHeader{ImageFormat::Jpeg, 640, 480}, ""},
        {"JPEG fill bytes", JpegHeader(65535, 65535, 5), ImageHeader{ImageFormat::Jpeg, 65535, 65535}, ""},
        {"JPEG zero size", JpegHeader(0, 10), std::nullopt, "JPEG with a zero size"},
        {"JPEG data before frame", sosFirst, std::nullopt, "JPEG image data before its frame header"},
        {"JPEG only SOI", Bytes({0xFF, 0xD8}), std::nullopt, "JPEG without a frame header"},
        {"JPEG bad length", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 1}), std::nullopt, "JPEG with a broken segment length"},
        {"GIF", Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}), std::nullopt, "not a PNG or JPEG image"},
        {"SVG text", Bytes({'<', 's', 'v', 'g', '>'}), std::nullopt, "not a PNG or JPEG image"},
        {"empty", {}, std::nullopt, "not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto header = ReadImageHeader(c.bytes, &error);
        // Stops the test on a mismatch, so the branch below never dereferences an empty expected
        // header.
        ASSERT_EQ(header.has_value(), c.expected.has_value()) << error;
        if (header) {
            EXPECT_EQ(header->format, c.expected->format);
            EXPECT_EQ(header->width, c.expected->width);
            EXPECT_EQ(header->height, c.expected->height);
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(ImageHeaders, EveryCutShortHeaderIsRefused) {
    for (const auto& whole : {PngHeader(8, 8), JpegHeader(8, 8)}) {
        // The JPEG frame header ends 4 bytes before its end; the PNG size at byte 24.
        const std::size_t needed = whole[0] == 0x89 ? 24 : whole.size() - 4;
        for (std::size_t n = 0; n < needed; ++n) {
            const std::span<const std::uint8_t> cut(whole.data(), n);
            EXPECT_FALSE(ReadImageHeader(cut)) << n << " bytes";
        }
        // The exact length must pass, so the loop above stops right at the boundary and the
        // refusals are not merely too strict.
        EXPECT_TRUE(ReadImageHeader(std::span<const std::uint8_t>(whole.data(), needed)));
    }
}

// Both limits are inclusive. 8000 x 8000 is exactly 64,000,000, while 8192 x 7813 is 64,004,096
// and goes over with both sides allowed. When a size breaks both limits, the side is the one
// reported.
TEST(ImageHeaders, LimitsOnASideAndInAll) {
    struct Case {
        std::int64_t w, h;
        const char* refusal;
    };
    const Case cases[] = {
        {8192, 1, ""},
        {1, 8192, ""},
        {8000, 8000, ""},  // exactly the budget
        {8193, 1, "8193 x 1 pixels, more than 8192 on a side"},
        {1, 8193, "1 x 8193 pixels, more than 8192 on a side"},
        {8192, 7813, "8192 x 7813 pixels, more than 64 million in all"},
        {60000, 60000, "60000 x 60000 pixels, more than 8192 on a side"},
        {0x7fffffff, 0x7fffffff, "2147483647 x 2147483647 pixels, more than 8192 on a side"},
    };
    // An empty string means the size is accepted.
    for (const Case& c : cases) EXPECT_EQ(CheckImageSize({ImageFormat::Png, c.w, c.h}), c.refusal) << c.w << "x" << c.h;
}

class ImageFiles : public RenderTestWorld {
protected:
    // Writes under the assets folder, replacing any file already there. The stream is a temporary,
    // so it is flushed and closed before the path is returned and the file can be read at once.
    std::filesystem::path Put(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const auto file = dir_ / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // The peak resident size, counted in kilobytes on Linux. It never falls, so memory that raised
    // the peak still shows after it has been freed.
    static long PeakKb() {
        struct rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }
};

TEST_F(ImageFiles, AForgedHugePngIsRefusedWithoutTheMemoryItClaims) {
    // 74 bytes that claim 60000 x 60000 (14.4 GB once decoded).
    const auto file = Put("art/ui/forged.png", PngHeader(60000, 60000, 74 - 33));
    ASSERT_EQ(std::filesystem::file_size(file), 74u);
    const long before = PeakKb();
    std::string error;
    EXPECT_EQ(LoadImageFile(file, error), nullptr);
    EXPECT_EQ(error, "cannot read " + file.string() + ": 60000 x 60000 pixels, more than 8192 on a side");
    // 50 * 1024 kilobytes is 50 MB of slack for ordinary allocations, far below the 14.4 GB the
    // header claims.
    EXPECT_LT(PeakKb() - before, 50 * 1024);

    // Drawn: the placeholder, and one warning that names the file and the reason.
    AddSprite("Forged", "art/ui/forged.png", {0, 0, 0});
    // Two frames are drawn, so a warning repeated on each one would be counted twice below.
    Frame();
    Frame();
    EXPECT_EQ(LogLinesWith("Texture 'art/ui/forged.png' is unusable (cannot read " + file.string() +
                           ": 60000 x 60000 pixels, more than 8192 on a side); drawn as a placeholder"),
              1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_LT(PeakKb() - before, 50 * 1024);
}

TEST_F(ImageFiles, GoodArtStillLoadsAndOtherFilesAreRefused) {
    WriteSolidPng("art/ui/good.png", 16, 12, {10, 20, 30, 255});
    std::string error;
    SDL_Surface* good = LoadImageFile(dir_ / "assets/art/ui/good.png", error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->w, 16);
    EXPECT_EQ(good->h, 12);
    // The caller owns the surface that was loaded and has to free it.
    SDL_FreeSurface(good);

    // A picture the library could decode in another format is still refused.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // BMP data under a .png name: the content decides, not the extension.
    const auto bmp = dir_ / "assets/art/ui/other.png";
    ASSERT_EQ(SDL_SaveBMP(s, bmp.string().c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(LoadImageFile(bmp, error), nullptr);
    EXPECT_EQ(error, "cannot read " + bmp.string() + ": not a PNG or JPEG image");

    // A valid header with its data cut off is damaged, as before; refused before the decoder
    // sees it, since that reads past the end of a PNG cut short and can loop there.
    const auto whole = *ReadFile(dir_ / "assets/art/ui/good.png");
    // 40 bytes keep the 33-byte header and 7 bytes of what follows. Dropping 12 removes exactly
    // the closing IEND chunk (length, name and CRC, no data), and dropping 1 damages only its CRC.
    for (std::size_t n : {std::size_t{40}, whole.size() - 12, whole.size() - 1}) {
        auto bytes = whole;
        bytes.resize(n);
        const auto cut = Put("art/ui/cut.png", bytes);
        EXPECT_EQ(LoadImageFile(cut, error), nullptr) << n;
        EXPECT_EQ(error, "cannot read " + cut.string() + ": PNG cut short before its end") << n;
    }

    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does here, so a loader that simply opened the path would hang the test instead of failing
    // it.
    ASSERT_EQ(::mkfifo((dir_ / "assets/art/ui/pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(LoadImageFile(dir_ / "assets/art/ui/pipe.png", error), nullptr);
    EXPECT_TRUE(error.ends_with("it is a FIFO, not a regular file")) << error;
}

}  // namespace
}  // namespace engine::test
