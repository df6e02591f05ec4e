#pragma once
// What the C library hands out, owned: a stream closed and a loaded library let go however
// the owner's scope is left.
#include <dlfcn.h>

#include <cstdio>
#include <memory>

namespace win {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

struct LibraryCloser {
    void operator()(void* handle) const { ::dlclose(handle); }
};
// What dlopen returned.
using OwnedLibrary = std::unique_ptr<void, LibraryCloser>;

}  // namespace win
