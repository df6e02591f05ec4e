#pragma once
// The ".QTS" file that keeps a macro file's key remapping table between sessions.
#include <string>

#include "platform/fs_path.h"
#include "protocol/swap_keys.h"

namespace tessaro {

// The table file of a macro file: ".QTM" replaced by ".QTS", else ".QTS" appended.
win::FsPath SwapFileName(const win::FsPath& macroFile);

enum class SwapFileStatus { Ok, Missing, Unreadable, Damaged, WriteFailed };

// Reads the 93-byte record; `keys` is changed only on Ok. A shorter file is Damaged. `why`
// (when given) receives the cause of a failure, for the user.
SwapFileStatus LoadSwapKeysFile(const win::FsPath& path, TSwapKeys& keys, std::string* why = nullptr);
// Creates or overwrites the file with the one record.
SwapFileStatus SaveSwapKeysFile(const win::FsPath& path, const TSwapKeys& keys);

}  // namespace tessaro
