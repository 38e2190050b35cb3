#include "readers/ReaderFrame.h"

#include <exception>
#include <vector>

#include "platform/NumberedFiles.h"
#include "services/ReadingFrame.h"

namespace {

// The file numbers in use when a read starts; whatever else is open at its end
// was opened by the read and is closed with it.
class OpenFilesGuard {
public:
    OpenFilesGuard() {
        for (Integer n = 1; n <= LastNumber; ++n) Before.push_back(IsFileOpen(n));
    }
    ~OpenFilesGuard() {
        Quietly(ClosePatternFile);
        for (Integer n = 1; n <= LastNumber; ++n)
            if (!Before[static_cast<size_t>(n - 1)] && IsFileOpen(n)) Quietly([n] { CloseFile(n); });
    }
    OpenFilesGuard(const OpenFilesGuard&) = delete;
    OpenFilesGuard& operator=(const OpenFilesGuard&) = delete;

private:
    // A file read from needs no flush, so a failure to close it loses nothing.
    template <class F>
    static void Quietly(F close) {
        try {
            close();
        } catch (const std::exception&) {
        }
    }

    static constexpr Integer LastNumber = 511;
    std::vector<bool> Before;
};

}  // namespace

Integer RunReader(const std::function<ReadOutcome()>& body) {
    OpenFilesGuard files;
    try {
        OpenPatternFile();
        switch (body()) {
            case ReadOutcome::NotMine: return False;
            case ReadOutcome::ReadUnchecked: return True;
            case ReadOutcome::Read: return ValidatePatternSize();
        }
    } catch (const std::exception&) {
        // Run-time errors and failed allocations alike end the read.
    }
    return False;
}

Integer RunReader(const std::function<bool()>& body, SizeRule rule) {
    return RunReader([&body, rule]() -> ReadOutcome {
        if (!body()) return ReadOutcome::NotMine;
        return rule == SizeRule::Validate ? ReadOutcome::Read : ReadOutcome::ReadUnchecked;
    });
}
