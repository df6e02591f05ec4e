/*
 * Implements the regular-file stream: the buffer fills a 64 KiB get area from the file at its own
 * offset next_, seeks only move that offset and empty the buffer, and the stream wraps the buffer
 * and is failed from the start when the open was refused.
 */
#include "platform/regular_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace win {

RegularFileBuf::RegularFileBuf(const FsPath& path) : fd_(OpenRegularFile(path, O_RDONLY)) {
    if (!fd_.valid()) error_ = errno;
    // An empty get area makes the first read call underflow.
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

RegularFileBuf::int_type RegularFileBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!fd_.valid()) return traits_type::eof();
    const ssize_t got = ReadAt(fd_.get(), buffer_.data(), buffer_.size(), next_);
    if (got <= 0) return traits_type::eof();
    next_ += got;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

RegularFileBuf::pos_type RegularFileBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                 std::ios_base::openmode which) {
    if (!fd_.valid() || !(which & std::ios_base::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur) {
        // next_ lies past the buffered bytes, so the stream position is next_ minus the unread
        // ones: after a full 65536-byte fill with 100 consumed, base is 65536 - 65436 = 100.
        base = next_ - (egptr() - gptr());
    } else if (dir == std::ios_base::end) {
        struct stat st {};
        if (::fstat(fd_.get(), &st) != 0) return pos_type(off_type(-1));
        base = st.st_size;
    }
    return seekpos(pos_type(base + off), which);
}

RegularFileBuf::pos_type RegularFileBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    if (!fd_.valid() || !(which & std::ios_base::in) || off_type(pos) < 0) return pos_type(off_type(-1));
    next_ = off_type(pos);
    // Emptying the buffer makes the next read refill from the new offset; a position past the end
    // just reads as end of file.
    setg(buffer_.data(), buffer_.data(), buffer_.data());
    return pos;
}

RegularFileStream::RegularFileStream(const FsPath& path) : std::istream(nullptr), buf_(path) {
    // The istream base is built before buf_ exists, so the buffer can be attached only here.
    rdbuf(&buf_);
    if (!buf_.is_open()) setstate(std::ios_base::failbit);
}

}  // namespace win
