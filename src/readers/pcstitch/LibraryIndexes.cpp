// PCStitch libraries, stitched fonts and CXS files: the header before the
// patterns, read into the version fields and the library item list.
#include "readers/pcstitch/LibraryIndexes.h"

#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/Paths.h"
#include "services/reading/PatternInput.h"
#include "services/reading/PatternFile.h"
#include "services/TextNumber.h"
#include "services/Language.h"

namespace {

constexpr char LibrarySignature[] = "PCStitch ? Library File";
constexpr char FontSignature[] = "PCStitch ? Stitched Font File";
constexpr char PlainPatternSignature[] = "PCStitch ? Pattern File";
constexpr char CustomStitchSignature[] = "PCStitch ? CustomStitch";
constexpr int LibrarySignatureLength = 23;
constexpr int FontSignatureLength = 29;
constexpr int CxsSignatureLength = 23;
constexpr int VersionCharacter = 10;  // 1-based: where the version's text starts

constexpr int LibraryHeaderBytes = 255;
constexpr int FontHeaderBytes = 26;
constexpr int LibraryNameBytes = 30;
// The smallest item record of a library: version 8 with empty texts and blocks,
// and the fixed record of the other versions.
constexpr int Version8ItemBytes = 36;
constexpr int OtherItemBytes = LibraryNameBytes + 8 + 4;

// The number the signature's text gives from its version character on: "8" gives 8,
// a letter 0.
Single SignatureVersion(const std::string& signature) {
    return CSng(TextNumberValue(Mid(signature, VersionCharacter)));
}

// A program version of 9.00.00 or later is of the third program class.
void ReadProgramVersion(PatternModel& m, PatternInput& in) {
    m.ProgramVersion = in.GetLong();
    m.VersionText = FormatVersion(m.ProgramVersion);
    m.OriginVariant = m.ProgramVersion >= 90000 ? 3 : 2;
}

// Texts and blocks after a 32-bit or a signed 16-bit length; a negative length fails.
std::string GetWordLengthText(PatternInput& in) { return in.GetText(in.GetInteger()); }
void SkipWordLengthBlock(PatternInput& in) { in.Skip(in.GetInteger()); }
void SkipLongLengthBlock(PatternInput& in) { in.Skip(in.GetLong()); }

// Makes room for count items once the bytes left can hold their smallest records.
void StartItemList(PatternModel& m, const PatternInput& in, int64_t count, int64_t smallestItemBytes) {
    in.NeedRecords(count, smallestItemBytes);
    m.LibraryItems.Redim(count);
    m.LibraryItemCount = 0;
}

void ReadVersion8Items(PatternModel& m, PatternInput& in) {
    m.OriginVariant = 2;
    SkipLongLengthBlock(in);
    SkipLongLengthBlock(in);
    const Integer count = CInt(in.GetLong());
    StartItemList(m, in, count, Version8ItemBytes);
    for (int k = 1; k <= count; ++k) {
        LibraryItem& item = m.LibraryItems[k];
        item.Name = Trim(in.GetLongText());
        SkipLongLengthBlock(in);
        in.Skip(16);
        item.Offset = in.GetLong();
        in.Skip(4);
        SkipLongLengthBlock(in);
        m.LibraryItemCount = k;
    }
}

void ReadOtherVersionItems(PatternModel& m, PatternInput& in) {
    m.OriginVariant = 1;
    const Integer count = in.GetInteger();
    SkipWordLengthBlock(in);
    SkipWordLengthBlock(in);
    if (m.FileFormatVersion == 7) in.Skip(2);
    StartItemList(m, in, count, OtherItemBytes);
    for (int k = 1; k <= count; ++k) {
        LibraryItem& item = m.LibraryItems[k];
        // A fixed field: the NULs that pad it stay, only blanks go.
        item.Name = Trim(in.GetText(LibraryNameBytes));
        in.Skip(8);
        item.Offset = in.GetLong();
        m.LibraryItemCount = k;
    }
}

}  // namespace

bool ReadPcStitchLibrary(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string signature = in.GetText(LibrarySignatureLength);
    if (!Like(signature, LibrarySignature)) return false;
    context.MarkRecognised();
    m.FileFormatVersion = SignatureVersion(signature);
    in.Skip(LibraryHeaderBytes);
    if (m.FileFormatVersion == 8) {
        ReadVersion8Items(m, in);
    } else {
        ReadOtherVersionItems(m, in);
    }
    ComputeLibraryItemLengths(m, in);
    return true;
}

namespace {

// Version 8 stores the height before the width. A program version below 0 cannot be
// shown as one: the header is damaged.
std::string ReadVersion8Font(PatternModel& m, PatternInput& in) {
    ReadProgramVersion(m, in);
    if (m.ProgramVersion < 0) RaiseError(ErrEmptyOrBadFile);
    m.PatternHeight = CInt(in.GetLong());
    m.PatternWidth = CInt(in.GetLong());
    CheckChartSize(m.PatternWidth, m.PatternHeight);
    in.Skip(14);
    SkipLongLengthBlock(in);
    in.Skip(12);
    const std::string name = Trim(in.GetLongText());
    SkipLongLengthBlock(in);
    m.FontInfo1 = TrimAtNul(in.GetLongText(), true);
    m.FontInfo2 = TrimAtNul(in.GetLongText(), true);
    return name;
}

std::string ReadOtherVersionFont(PatternModel& m, PatternInput& in) {
    m.OriginVariant = 1;
    m.PatternWidth = in.GetInteger();
    m.PatternHeight = in.GetInteger();
    CheckChartSize(m.PatternWidth, m.PatternHeight);
    in.Skip(2);
    const std::string name = Trim(GetWordLengthText(in));
    in.Skip(8);
    SkipWordLengthBlock(in);
    in.Skip(4);
    SkipWordLengthBlock(in);
    m.FontInfo1 = TrimAtNul(GetWordLengthText(in), true);
    m.FontInfo2 = TrimAtNul(GetWordLengthText(in), true);
    return name;
}

}  // namespace

bool ReadPcStitchFont(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string signature = in.GetText(FontSignatureLength);
    if (!Like(signature, FontSignature)) return false;
    context.MarkRecognised();
    m.FileFormatVersion = SignatureVersion(signature);
    in.Skip(FontHeaderBytes);
    const std::string name = m.FileFormatVersion == 8 ? ReadVersion8Font(m, in) : ReadOtherVersionFont(m, in);
    ListFollowingPattern(m, in, name);
    return true;
}

bool ReadPcStitchCxs(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const std::string signature = in.GetText(CxsSignatureLength);
    const bool plain = Like(signature, PlainPatternSignature);
    if (!plain && !Like(signature, CustomStitchSignature)) return false;
    context.MarkRecognised();
    m.FileFormatVersion = SignatureVersion(signature);
    if (plain) {
        // The pattern is the whole file, named after it.
        m.OriginVariant = 1;
        m.LibraryItems.Redim(1);
        LibraryItem& item = m.LibraryItems[1];
        item.Name = GetPathPart(PathFileName | PathNoExtension, path);
        item.Offset = 1;
        item.Length = static_cast<Long>(in.Length());
        m.LibraryItemCount = 1;
        return true;
    }
    ReadProgramVersion(m, in);
    const std::string name = Trim(in.GetLongText());
    SkipLongLengthBlock(in);
    SkipLongLengthBlock(in);
    in.Skip(2);
    ListFollowingPattern(m, in, name);
    return true;
}

void ListFollowingPattern(PatternModel& m, const PatternInput& in, const std::string& name) {
    m.LibraryItems.Redim(1);
    LibraryItem& item = m.LibraryItems[1];
    item.Name = name;
    item.Offset = static_cast<Long>(in.Position());
    item.Length = static_cast<Long>(in.Length() - item.Offset);
    m.LibraryItemCount = 1;
}
