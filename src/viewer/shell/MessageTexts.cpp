/*
 * Composes the titles and texts of the message dialog and hands them over in four shared
 * variables. PrepareAppMessage and PrepareQuestion first reset the result, text and kind left by
 * the dialog before, then fill in what their code asks for, so one of them must run before the
 * dialog is loaded. The longer texts come from BuildAboutText and BuildUpdateNotesBlock, built
 * anew at each call from the language texts. A value that may hold an ampersand goes through
 * Literal on its way into a language text.
 */
#include "viewer/shell/MessageTexts.h"

#include <utility>
#include <vector>

#include "services/AppPaths.h"
#include "services/FolderListing.h"
#include "services/TextHelpers.h"
#include "services/Settings.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "viewer/shell/Catalogue.h"
#include "viewer/shell/UpdateDownload.h"

std::string DialogTitle;
std::string DialogText;
Integer DialogResult = 0;
Integer DialogKind = 0;

namespace {

// The Ursa Software pair is one text, cut at its bar: the part after it, then
// the part before it, each with its blank.
const char* const UrsaPair = "Stitch\xAE 2008 | X-Stitch\xAE";

// Product and owner of each trademark line, in the order of the About screen.
std::vector<std::pair<std::string, std::string>> Trademarks() {
    const std::string pair = UrsaPair;
    // UrsaPair must keep its bar: without one, bar + 1 wraps round to 0 and both lines would show
    // the whole text.
    const size_t bar = pair.find('|');
    return {
        {"PCStitch\xAE", "M&R Technologies, Inc"}, {"Pattern Maker\xAE", "HobbyWare, Inc"},
        {"StitchCraft\xAE", "Crafted Software"},   {"Cross Stitch Pro\xAE", "DP Software"},
        {pair.substr(bar + 1), "Ursa Software"},   {pair.substr(0, bar), "Ursa Software"},
        {"WinStitch\xAE 2009", "Ursa Software"},
    };
}

// A value shown through a language text as it stands: the text's own ampersand
// handling would otherwise drop a single "&" (as in "M&R Technologies").
std::string Literal(const std::string& value) { return ReplaceAll("&", "&&", value); }

// Every catalogue entry of the groups 1 to 25, sorted by the whole line without
// regard to letter case; equal lines stay apart.
std::vector<std::string> CatalogueLines() {
    // A shared variable, not a local one: it keeps this value after the call.
    CatalogueSeparator = " - ";
    std::vector<std::string> list;
    for (int group = 1; group <= 25; ++group) {
        const Integer count = SupportedFormatCount(group);
        // Entries count from 1 within their group: entry 7 of group 3 is asked for as 307. A group
        // with a count of 0 adds nothing.
        for (int k = 1; k <= count; ++k)
            AddToSortedList(list, DescribeSupportedFormat(static_cast<Integer>(group * 100 + k)));
    }
    return list;
}

}  // namespace

std::string DefaultMessageTitle() {
    return LanguageFileMissing ? std::string(ProductName) : GetLangText(TextProductName);
}

// Uses the fixed ProductName, not the language text, so the line reads the same in every language;
// ReadCommandLine also answers --version with it.
std::string ProductVersionLine() {
    return std::string(ProductName) + " version " + FormatVersion(ProgramVersionNumber);
}

std::string BuildAboutText() {
    std::vector<std::string> lines = {
        ProductVersionLine(),
        GetLangText(TextContact, Literal(MakerMailAddress)),
        "-=-",
        GetLangText(TextTrademarksHeading),
        "-=-",
    };
    for (const auto& [product, owner] : Trademarks())
        lines.push_back(GetLangText(TextTrademarkOf, Literal(product), Literal(owner)));
    lines.push_back("");
    lines.push_back(SpaceOutLetters(GetLangText(TextSupportedFormatsHeading)));
    lines.push_back("");
    for (std::string& line : CatalogueLines()) lines.push_back(std::move(line));

    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The line feed goes before each line but the first, so the text does not end in an empty
        // line.
        if (i > 0) text += LfChar;
        text += lines[i];
    }
    return text;
}

std::string BuildUpdateNotesBlock() {
    const std::string language = GetLangText(TextLanguageCode);
    // Each language is ruled out only by the other one's code: "en" gives the English notes, "fr"
    // the French ones, and any other code gives both, English first.
    const bool english = language != "fr";
    const bool french = language != "en";
    std::string block = MakerWebAddress;
    auto append = [&](const std::string& notes) {
        const std::string trimmed = TrimCrLf(notes);
        // Notes that are empty once trimmed add no blank line either, so the block can be the web
        // address alone.
        if (!trimmed.empty()) block += CrLf + CrLf + trimmed;
    };
    if (english) append(UpdateNotesEnglish);
    if (french) append(UpdateNotesFrench);
    return block;
}

void PrepareAppMessage(Integer code) {
    DialogResult = 0;
    DialogText.clear();
    DialogKind = 0;
    // The title for every message but About, which replaces it below. An unknown code keeps this
    // title with an empty text.
    DialogTitle = DefaultMessageTitle();
    switch (code) {
        case MessageAbout:
            DialogTitle = GetLangText(TextAboutTitle);
            DialogKind = DialogShowsLogo | DialogShowsAboutExtras;
            DialogText = BuildAboutText();
            break;
        case MessageNoNewerVersion: DialogText = GetLangText(TextNoNewerVersion); break;
        case MessageDownloadFailed:
            DialogText = GetLangText(TextDownloadFailed, Literal(QuoteText(InstallerName, true)));
            break;
        case MessageDigestMismatch: DialogText = GetLangText(TextDigestMismatch); break;
        case MessageNewerVersionUnverified:
            DialogText = GetLangText(TextNewerVersionUnverified, Literal(NewVersionText));
            break;
        case MessageUpdateSaved:
            DialogText = GetLangText(TextDownloadSaved, Literal(QuoteText(InstallerName, true)),
                                     Literal(QuoteText(RunTempFolder, true)));
            break;
        case MessageUpdateSavedUnshown:
            // Here the second value is the full path of the installer, where MessageUpdateSaved
            // names the folder alone.
            DialogText = GetLangText(TextDownloadSavedFolderNotShown, Literal(QuoteText(InstallerName, true)),
                                     Literal(QuoteText(RunTempFolder + "/" + InstallerName, true)));
            break;
        default: break;
    }
}

void PrepareQuestion(Integer code) {
    // The same value as DialogAnswerFirst, whereas a message starts from 0.
    DialogResult = -1;
    DialogText.clear();
    DialogKind = 0;
    // For any other code the text stays empty and DialogTitle keeps its earlier value.
    if (code == QuestionInstallUpdate) {
        DialogTitle = GetLangText(TextNewerVersionTitle);
        DialogText = GetLangText(TextNewerVersionQuestion, FormatVersion(ProgramVersionNumber),
                                 Literal(NewVersionText), Literal(BuildUpdateNotesBlock()),
                                 Literal(QuoteText(InstallerName, true)));
    }
}
