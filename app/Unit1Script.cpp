// The reader's script: the list's titles and the shown record in Taiwan's or
// Hong Kong's standard forms, or as stored; chosen by the locale at start and
// from the right-click menus of the list and the record box. And the record
// box's text size.
#include "Unit1.h"

#include "store/SearchHits.h"
#include "ui/ContextMenus.h"
#include "ui/MemoHighlight.h"
#include "ui/MemoZoom.h"

#include <QActionGroup>

#include <array>
#include <utility>

namespace {

struct ScriptChoice {
    ReaderScript script;
    const char* name;
};

constexpr std::array<ScriptChoice, 3> kScriptChoices = {{
    {ReaderScript::Simplified, "简体"},
    {ReaderScript::Taiwan, "繁體（台灣）"},
    {ReaderScript::HongKong, "繁體（香港）"},
}};

}  // namespace

void TForm1::createScriptChoice()
{
    auto* group = new QActionGroup(this);
    for (const ScriptChoice& choice : kScriptChoices) {
        auto* action = new QAction(QString::fromUtf8(choice.name), group);
        action->setCheckable(true);
        action->setChecked(choice.script == ReaderScriptNow);
        connect(action, &QAction::triggered, this,
                [this, script = choice.script] { HandleEvent([&] { SetReaderScript(script); }); });
        ScriptChoices.append(action);
    }
    OfferInContextMenu(*DBGrid1, ScriptChoices);
    OfferInContextMenu(*Memo_Info, ScriptChoices);
    showTitlesInScript();
    EnableTextZoom(*Memo_Info);
}

void TForm1::showTitlesInScript()
{
    // Every row drawn anew; the current row and the scroll stay.
    DBGrid1->SetShownForm([this](const QString& stored) { return Scripts.Convert(stored, ReaderScriptNow); });
}

void TForm1::SetReaderScript(ReaderScript script)
{
    const auto chosen = static_cast<qsizetype>(script);
    if (chosen < ScriptChoices.size())
        ScriptChoices.at(chosen)->setChecked(true);
    if (script == ReaderScriptNow)
        return;
    ReaderScriptNow = script;
    showTitlesInScript();
    // What the user typed into the box stays as typed.
    if (!RecordStored.isEmpty() && Memo_Info->Text() == RecordShown)
        showRecord(RecordStored);
}

void TForm1::showRecord(const QString& text)
{
    RecordStored = text;
    Memo_Info->SetText(Scripts.Convert(text, ReaderScriptNow));
    RecordShown = Memo_Info->Text();
    // The hits are found in the text as the memo holds it, in its script (the
    // search folds both forms alike): it keeps a CR LF as one line break, and
    // a conversion may change the text's length.
    if (!HitTerm.isEmpty())
        HighlightRuns(*Memo_Info, SearchHits(RecordShown, HitTerm));
}
