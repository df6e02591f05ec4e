/*
 * Reads and writes JPEG and bitmap pictures for the clipboard commands. JPEG goes through a codec
 * plugin that is loaded on first use and then kept for the life of the process; bitmaps go through
 * Qt. Both save paths encode the whole picture in memory first and then hand the bytes to a
 * whole-file replace, so a failed encode leaves the file untouched. The why string is reset before
 * each step, so it names the step that failed.
 */
#include "player/engine/picture_files.h"

#include <dlfcn.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file_io.h"
#include "platform/owned_handles.h"
#include "platform/paths.h"
#include "player/engine/jpeg_codec.h"

namespace tessaro {
namespace {

using File = win::OwnedFile;

struct JpegPlugin {
    win::OwnedLibrary library;
    const JpegCodec* codec = nullptr;
    std::string error;
};

// Loaded once, on first use, and kept.
const JpegPlugin& Plugin() {
    // A function-local static is built once, even when several threads call first together. A
    // failed load is remembered and is not retried.
    static const JpegPlugin plugin = [] {
        JpegPlugin p;
        const std::string path = win::JoinPath(win::ExecutableDirectory(), "libtesjpeg.so");
        p.library.reset(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
        using Entry = const JpegCodec* (*)();
        const auto entry =
            p.library ? reinterpret_cast<Entry>(::dlsym(p.library.get(), "TessaroJpegCodec")) : nullptr;
        p.codec = entry ? entry() : nullptr;
        if (!p.codec) {
            // Called after both a failed dlopen and a failed dlsym, so it reports whichever of
            // them failed last.
            const char* why = ::dlerror();
            p.error = "JPEG pictures cannot be read or written: the JPEG plugin " + path +
                      " cannot be loaded" + (why ? std::string(" (") + why + ")." : std::string("."));
        }
        return p;
    }();
    return plugin;
}

}  // namespace

bool LoadJpeg(const std::string& path, QImage& out) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    const JpegCodec* codec = Plugin().codec;
    // The file is closed by the owner on every return. Any zero or negative dimension counts as
    // failure.
    if (!codec || !codec->decode(file.get(), pixels, width, height) || width <= 0 || height <= 0)
        return false;
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because QImage rows may be padded: width 3 gives 9 pixel bytes per
        // row, but a 12-byte scan line.
        std::memcpy(image.scanLine(y), pixels.data() + std::size_t(y) * width * 3, std::size_t(width) * 3);
    }
    out = image;
    return true;
}

bool SaveJpeg(const win::FsPath& path, const QImage& image, int quality, std::string& why) {
    why = "there is no picture";
    if (image.isNull()) return false;
    // The codec is given packed RGB rows with their stride.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const JpegCodec* codec = Plugin().codec;
    why = Plugin().error;
    if (!codec) return false;
    // Encoded in memory first: the file is then replaced whole, and only a regular one.
    char* data = nullptr;
    std::size_t size = 0;
    bool ok = false;
    // data and size hold the final buffer only after the stream is flushed or closed, and the
    // stream closes when this if statement ends.
    if (File memory(::open_memstream(&data, &size)); memory) {
        ok = codec->encode(memory.get(), rgb.constBits(), int(rgb.bytesPerLine()), rgb.width(), rgb.height(),
                           quality) &&
             std::fflush(memory.get()) == 0;
    }
    // The buffer is freed on every path, including a failed encode.
    const std::unique_ptr<char, decltype(&std::free)> owned(data, &std::free);
    why = "the picture could not be encoded";
    // The why text from encoding is replaced by the replace step's own reason when writing fails.
    return ok && win::ReplaceRegularFile(path, std::string_view(data, size), why);
}

std::string JpegUnavailable() { return Plugin().error; }

bool LoadBitmap(const std::string& path, QImage& out) {
    QImage image;
    if (!image.load(QString::fromStdString(path), "BMP")) return false;
    out = image;
    return true;
}

bool SaveBitmap(const win::FsPath& path, const QImage& image, std::string& why) {
    why = "there is no picture";
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    why = "the picture could not be encoded";
    // Qt encodes into a byte array in memory; the file is written only after encoding succeeds.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) return false;
    return win::ReplaceRegularFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), why);
}

}  // namespace tessaro
