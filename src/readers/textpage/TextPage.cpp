// The text page: a text file printed on an A4 page in Arial 12, one piece of a
// line (up to 256 bytes) after the other, each wrapped at blanks to the width
// between the margins, until the first line below the bottom margin. The page
// is saved as a bitmap and shown as a picture.
#include "readers/textpage/TextPage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/PatternModel.h"
#include "platform/Host.h"
#include "readers/pictures/RunPicture.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"

namespace {

// Page geometry in twips.
constexpr float PageWidth = 11905;  // A4
constexpr float PageHeight = 16838;
constexpr float Margin = 720;        // left and top
constexpr float BothMargins = 1440;  // what the width and height lose to the margins
constexpr char PageFont[] = "Arial";
constexpr float PageFontPoints = 12;
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Black = 0x000000;
constexpr int PictureModeTextPage = 3;

// The positions of the blanks (character 32 only) in the text, left to right.
std::vector<size_t> BlankPositions(const std::string& text) {
    std::vector<size_t> blanks;
    for (size_t p = text.find(' '); p != std::string::npos; p = text.find(' ', p + 1)) blanks.push_back(p);
    return blanks;
}

// Splits line i of lines at the last blank whose head fits; false when no head fits
// or the line holds no blank.
bool SplitAtLastFittingBlank(std::vector<std::string>& lines, size_t i, float wrapWidth, PageSurface& page) {
    const std::vector<size_t> blanks = BlankPositions(lines[i]);
    for (auto b = blanks.rbegin(); b != blanks.rend(); ++b) {
        std::string head = lines[i].substr(0, *b);
        if (page.TextWidth(head) <= wrapWidth) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines[i].substr(*b + 1));
            lines[i] = std::move(head);
            return true;
        }
    }
    return false;
}

// The lines a piece is printed as on a page wrapWidth twips wide: when it is
// wider, each line ends at the last blank that lets it fit (that blank is
// dropped); a line whose first word alone is wider keeps the rest of the piece.
std::vector<std::string> WrapPiece(const std::string& piece, float wrapWidth, PageSurface& page) {
    std::vector<std::string> lines{piece};
    if (page.TextWidth(piece) <= wrapWidth) return lines;
    for (size_t i = 0; SplitAtLastFittingBlank(lines, i, wrapWidth, page); ++i) {
        const std::string& next = lines[i + 1];
        if (page.TextWidth(next) <= wrapWidth || next.find(' ') == std::string::npos) break;
    }
    return lines;
}

// One page being printed: its surface, the wrap width and the bottom limit.
class TextPagePrinter {
public:
    TextPagePrinter() : Page(Host().NewPageSurface()) {
        if (!Page) RaiseError(ErrOutOfMemory);
    }

    void PreparePage() {
        Page->Resize(PageWidth, PageHeight);
        WrapWidth = CInt(Page->ScaleWidth() - BothMargins);
        BottomLimit = CInt(Page->ScaleHeight() - BothMargins);
        Page->SetFont(PageFont, PageFontPoints);
        BottomLimit = CInt(BottomLimit + Page->TextHeight("hy"));
        Page->SetForeColour(Black);
        Page->Clear(White);
    }

    void PrintFile(PatternInput& in) {
        Page->SetCurrentPoint(Page->CurrentX(), Margin);
        while (!in.AtEnd() && !Stopped) {
            for (const std::string& line : WrapPiece(in.GetTextLine(), WrapWidth, *Page)) {
                Page->SetCurrentPoint(Margin, Page->CurrentY());
                Page->Print(line);
                if (Page->CurrentY() > BottomLimit) {
                    Stopped = true;
                    break;
                }
            }
            in.CheckProgress();
        }
    }

    // Saves the page as a new picture of the run folder and shows it.
    void SavePage(PatternModel& m) {
        const std::string path = TakeRunPicturePath("Smm?.bmp");
        try {
            Page->SaveBitmap(path);
        } catch (...) {
            std::error_code ec;
            std::filesystem::remove(path, ec);  // no empty picture left behind
            throw;
        }
        m.PicturePath = path;
        m.PictureMode = PictureModeTextPage;
    }

private:
    std::shared_ptr<PageSurface> Page;
    Integer WrapWidth = 0;
    Integer BottomLimit = 0;
    bool Stopped = false;
};

}  // namespace

bool ReadTextPage(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    // Any file is a page of its text.
    context.MarkRecognised();
    m.FileFormatVersion = 0;
    m.VersionText.clear();
    TextPagePrinter printer;
    printer.PreparePage();
    printer.PrintFile(in);
    printer.SavePage(m);
    return true;
}
