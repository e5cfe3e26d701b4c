#include "PngWriter.h"

#include "HostError.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vst3host
{

namespace
{
struct FileCloser
{
    void operator() (std::FILE* file) const noexcept { std::fclose (file); }
};

// libpng reports errors by longjmp; everything that needs cleaning up is
// set up before setjmp and released after it, on both paths.
bool writeRows (std::FILE* file, const Screenshot& image)
{
    auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;

    auto* info = png_create_info_struct (png);
    bool written = false;

    if (info != nullptr && setjmp (png_jmpbuf (png)) == 0)
    {
        png_init_io (png, file);
        png_set_IHDR (png, info, static_cast<png_uint_32> (image.width),
                      static_cast<png_uint_32> (image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                      PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info (png, info);

        const auto stride = static_cast<std::size_t> (image.width) * 3;
        for (int y = 0; y < image.height; ++y)
            png_write_row (png, image.rgb.data() + static_cast<std::size_t> (y) * stride);

        png_write_end (png, nullptr);
        written = true;
    }

    png_destroy_write_struct (&png, info != nullptr ? &info : nullptr);
    return written;
}
} // namespace

void writePng (const Screenshot& image, const std::string& path)
{
    if (image.isEmpty() || image.rgb.size() != static_cast<std::size_t> (image.width) *
                                                   static_cast<std::size_t> (image.height) * 3)
        throw HostError ("Cannot write an empty or malformed screenshot to " + path);

    std::unique_ptr<std::FILE, FileCloser> file (std::fopen (path.c_str(), "wb"));
    if (file == nullptr || ! writeRows (file.get(), image))
        throw HostError ("Cannot write " + path);

    // The last bytes leave stdio's buffer only here (a full disk shows up now).
    if (std::fclose (file.release()) != 0)
        throw HostError ("Cannot write " + path);
}

} // namespace vst3host
