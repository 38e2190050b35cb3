#pragma once
// The update list "_updates.dat": a 16-bit record count, then one record per product
// version (product id, version, an extra block with the setup program's size and MD5
// digest, English and French release notes, two reserved texts). Little-endian.
#include <cstdint>
#include <string>
#include <vector>

struct UpdateListRecord {
    int16_t ProductId = 0;
    int32_t Version = 0;
    int32_t Size = 0;  // 0 when the record gives none
    std::string Md5;   // "" when the record gives none
    std::string NotesEnglish;
    std::string NotesFrench;
};

// Reads every record in file order. False when the file cannot be read or ends
// before its records are complete; records is then empty.
bool ReadUpdateList(const std::string& path, std::vector<UpdateListRecord>& records);
