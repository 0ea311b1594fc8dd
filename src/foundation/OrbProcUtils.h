// Free routines that take apart the "|"-separated texts of data files and
// saved games, convert numbers leniently, edit texts and handle files and
// folders. Positions are 1-based; texts are 8-bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"

using plat::TStringList;

constexpr int32_t NoValue = INT32_MIN;  // the no-value marker, hexadecimal 80000000

// Field routines.
int FieldStart(int n, const std::string& text, const std::string& separators, bool mergeRuns);
std::string FieldText(int n, const std::string& text, const std::string& separators,
                      bool mergeRuns);
std::string ExtractField(const std::string& text, int n, char separator, bool mergeRuns);
int32_t ExtractFieldInt(const std::string& text, int n, char separator, bool mergeRuns,
                        int32_t defaultValue);
double ExtractFieldFloat(const std::string& text, int n, char separator);
void ExtractIntPair(const std::string& text, int32_t& first, int32_t& second);
int CountFields(const std::string& text, char separator);
void SplitToList(const std::string& text, TStringList& list, char separator, bool clearFirst);
void SplitToListBySet(const std::string& text, TStringList& list, const std::string& separators,
                      bool clearFirst);
void SplitGroups(const std::string& text, int groupSize, TStringList& list, char separator);
void DeleteField(std::string& text, int n, char separator);
// The non-empty fields in order (runs of separators count as one), in one
// pass: what ExtractField with merged runs gives for n = 1, 2, ...
std::vector<std::string> SplitFieldsMerged(std::string_view text, char separator);
// The pieces between separators, every separator counting, without the
// empty piece after a final separator (as many as CountFields).
std::vector<std::string_view> SplitFieldsEach(std::string_view text, char separator);

// Delimiter texts.
int PosNth(const std::string& delimiter, const std::string& text, int n);
std::string ExtractFieldStr(const std::string& text, const std::string& delimiter, int n);
std::string CutFieldStr(std::string& text, const std::string& delimiter, int n, bool paired);
std::string TextBefore(const std::string& text, const std::string& marker, bool ignoreCase,
                       bool trimResult);
std::string KeyBefore(const std::string& text, char c);
std::string ValueAfter(const std::string& text, char c);

// Numbers.
bool IsNumeric(const std::string& text);
// Both read the text where it stands (a line of a loaded file, a field of a
// record), without a copy.
bool StrToIntChecked(std::string_view text, int32_t& target, int32_t defaultValue);
// Raises std::invalid_argument when not quiet and the digits do not convert.
int32_t StrToIntSafe(std::string_view text, bool quiet, int32_t defaultValue);
bool StrToBoolean(const std::string& text, bool& target);
bool StrToBoolean(const std::string& text);
std::string IntToText(int64_t value);
int32_t ExtractFirstNumber(const std::string& text);
int32_t RomanToInteger(const std::string& text);
std::string IntegerToRoman(int32_t value);
std::string RomanPrefix(const std::string& text);

// Texts.
void ReplaceChar(std::string& text, char from, char to);
std::string RemoveChar(const std::string& text, const std::string& oneChar);
std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);
std::string StripAccents(const std::string& text);
bool IsNameChar(char c);
std::string PadRight(const std::string& text, int width, char fill);
std::string PadLeft(const std::string& text, int width, char fill);
int CountChar(const std::string& text, char c);
int LastCharPos(const std::string& text, char c);
int CharPosFrom(const std::string& text, char c, int start);
inline std::string IfThenStr(bool cond, const std::string& a, const std::string& b) {
    return cond ? a : b;
}
inline int32_t IfThenInt(bool cond, int32_t a, int32_t b) {
    return cond ? a : b;
}
inline double IfThenFloat(bool cond, double a, double b) {
    return cond ? a : b;
}
int32_t Clamp(int32_t value, int32_t low, int32_t high);
void ClampVar(int32_t& value, int32_t low, int32_t high);
// Arithmetic on values that data leaves unbounded: computed in 64 bits and
// clamped to the 32-bit range instead of wrapping.
inline int32_t Saturate32(int64_t value) {
    return value > INT32_MAX   ? INT32_MAX
           : value < INT32_MIN ? INT32_MIN
                               : static_cast<int32_t>(value);
}
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    return Saturate32(static_cast<int64_t>(a) + b);
}
template <class T>
void ClearPointer(T*& p) {
    p = nullptr;
}
void DebugBeep();

// String lists.
bool ClearStringList(TStringList* list);
bool CheckStringList(TStringList* list);

// Files and folders.
std::string ListFiles(const std::string& pathWithMask, bool searchSubFolders);
std::string GetFileList(const std::string& pathWithMask, bool searchSubFolders);
std::string ExtractFileNameNoExt(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);  // folder part with its separator
std::string RemoveExtension(const std::string& path);
std::string ExtractLastFolder(const std::string& filePath);
void RemoveTrailingBackslashes(std::string& text);
void SetTrailingBackslash(std::string& text);
bool MoveFileToFolder(const std::string& file, const std::string& folder);
bool CopyFileTo(const std::string& source, const std::string& target, int overwrite);
bool ShellDelete(const std::string& file);
void ShellRename(const std::string& from, const std::string& to);
bool DeleteFiles(const std::string& pathWithMask);
bool DeleteFolder(const std::string& folder, bool toRecycleBin);
bool DeleteTree(const std::string& folder);
// An entry that a reader of a folder passes over because it is not a
// regular file or folder of its own (a link, a FIFO, a device): named in
// the main log at severity 2, once per path in a run however often the
// folder is read.
void NoteIgnoredEntry(const std::string& who, const std::string& path, plat::EntryKind kind);

// System.
int64_t GetMemoryUsage();
bool GetGlobalMemoryStatus(plat::MemoryStatus& status);
std::string GetOSVersionText();
std::string ReadAppPath(const std::string& exeName);
void WriteAppPath(const std::string& exeName);
