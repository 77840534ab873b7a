// Labels, status panels and the message box show their text as written: text
// from the user or the database is never read as markup.

#include "UiTestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Puts text that looks like tags, an entity, a comment or an unclosed page through a label, a
// status panel and the message box, and checks that the text shown equals the text given.
const QString kMarkup[] = {
    QStringLiteral("<BR>"),         QStringLiteral("<b>王</b>"),  QStringLiteral("<img src=x>"),
    QStringLiteral("&amp;"),        QStringLiteral("a<br/>b"),    QStringLiteral("<a href=\"http://x.example\">x</a>"),
    QStringLiteral("<!--c-->注释"), QStringLiteral("<html>整页"),
};

TEST(PlainText, LabelsAndStatusPanelsShowMarkupAsWritten)
{
    TLabel label(QStringLiteral("Label"), nullptr);
    TStatusBar bar(QStringLiteral("Bar"), nullptr);
    TStatusPanel& panel = bar.AddPanel(300);
    for (const QString& text : kMarkup) {
        label.SetCaption(text);
        panel.SetText(text);
        EXPECT_EQ(ShownTextOf(&label), text);
        EXPECT_EQ(ShownTextOf(&panel), text);
    }
}

TEST(PlainText, TheMessageBoxShowsMarkupAsWritten)
{
    // With no hook ShowMessage opens a real box; the recorder is put back at the end for the tests
    // that follow.
    SetMessageBoxHook({});
    for (const QString& text : kMarkup) {
        QString shown;
        // Queued beforehand because ShowMessage blocks until the box closes: the timer fires
        // inside the box's own event loop, reads the label and accepts the box.
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = ShownTextOf(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box->accept();
        });
        ShowMessage(text);
        EXPECT_EQ(shown, text);
    }
    RecordMessageBoxes();
}

}  // namespace
