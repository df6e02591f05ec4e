#pragma once
// The symbols an ELF object defines: the dynamic ones, what a program that loads it can bind
// to, or every one its symbol table names (local ones too, what it holds a copy of).
#include <optional>
#include <set>
#include <string>

namespace tessaro::testing {

// nullopt when the file is no 64-bit little-endian ELF object with such a table.
std::optional<std::set<std::string>> DefinedDynamicSymbols(const std::string& path);
std::optional<std::set<std::string>> DefinedSymbols(const std::string& path);

}  // namespace tessaro::testing
