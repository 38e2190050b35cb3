/*
 * Parses the update list into records: ReadUpdateList loops over ReadRecord, which calls
 * ReadNotes, all on one shared file position. Each piece must be consumed exactly, as the next
 * begins where it stops. A shortfall raises a run error, which ReadUpdateList turns into false.
 */
#include "viewer/shell/UpdateList.h"

#include "base/RunError.h"
#include "platform/NumberedFiles.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"

namespace {

// A length-prefixed text that must lie within the file.
std::string ReadNotes(Integer fileNo, Long fileLength) {
    Long start = Seek(fileNo);
    std::string text = ReadFileString(-1, fileNo, False);
    // Seek counts from 1, so Seek - 1 is the number of bytes passed. In a 10-byte file read to its
    // end, start is 11 and a further text is refused.
    if (Seek(fileNo) - 1 > fileLength || start > fileLength) RaiseError(ErrReadPastEnd);
    return text;
}

UpdateListRecord ReadRecord(Integer fileNo, Long fileLength) {
    UpdateListRecord r;
    r.ProductId = ReadInteger(fileNo);
    r.Version = ReadLong(fileNo);
    Integer extra = ReadInteger(fileNo);
    if (extra < 0 || Seek(fileNo) - 1 + extra > fileLength) RaiseError(ErrReadPastEnd);
    if (extra >= 4) {
        r.Size = ReadLong(fileNo);
        Integer rest = static_cast<Integer>(extra - 4);
        // With extra at 40, 4 bytes give the size, 32 the digest and the last 4 are skipped; at 10
        // the digest stays empty and 6 are skipped.
        if (rest >= 32) {
            r.Md5 = ReadBytes(fileNo, 32);
            rest = static_cast<Integer>(rest - 32);
        }
        SkipFileBytes(rest, fileNo, False);
    } else {
        SkipFileBytes(extra, fileNo, False);
    }
    r.NotesEnglish = Trim(ReadNotes(fileNo, fileLength));
    r.NotesFrench = Trim(ReadNotes(fileNo, fileLength));
    // Read for the bounds check and to reach the next record; the texts are dropped.
    ReadNotes(fileNo, fileLength);
    ReadNotes(fileNo, fileLength);
    return r;
}

}  // namespace

bool ReadUpdateList(const std::string& path, std::vector<UpdateListRecord>& records) {
    records.clear();
    Integer fileNo = 0;
    try {
        fileNo = FreeFile();
        OpenBinaryRead(fileNo, path);
        Long length = FileLength(fileNo);
        Integer count = ReadInteger(fileNo);
        if (length < 2 || count < 0) RaiseError(ErrReadPastEnd);
        for (Integer i = 0; i < count; ++i) records.push_back(ReadRecord(fileNo, length));
        CloseFile(fileNo);
        return true;
    } catch (const RunError&) {
        if (fileNo) CloseFile(fileNo);
        records.clear();
        return false;
    }
}
