// The copy button and the four links to the publisher's pages.
#include "Unit1.h"

#include "KelvaroSettings.h"
#include "ui/Clipbrd.h"
#include "ui/Dialogs.h"
#include "ui/ShellApi.h"

#include <QUrl>

namespace {

const QString kNothingToCopy = QStringLiteral("请选择一条信息再复制！");
const QString kCopied = QStringLiteral("该信息已经拷贝到剪切板.");
const QString kCopyFailed = QStringLiteral("复制失败,请重试！");

const QString kOnlinePath = QStringLiteral("/Data/Kelvaro/?qq=Kelvaro");
const QString kSitePath = QStringLiteral("/?qq=Kelvaro");

// What a query value holds as it is, beside letters, digits and "-._~": the
// version text goes out as typed wherever it can ("1.2.20130119", "1.2/3").
// The rest is percent-encoded: what a URL cannot hold (spaces, "#", non-ASCII)
// and what would end the value or be read otherwise in it ("&", "+", "%").
const QByteArray kHeldInAQueryValue = QByteArrayLiteral("/?:@!$'()*,;=");

// Site, fixed path and the version text, joined.
void OpenLink(const char* site, const QString& pathAndQuery, const QString& version)
{
    const QString address = QString::fromUtf8(site) + pathAndQuery
                            + QString::fromLatin1(QUrl::toPercentEncoding(version, kHeldInAQueryValue));
    OpenUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace

void TForm1::Button_CopyClick(TObject* /*Sender*/)
{
    if (Memo_Info->Text().isEmpty()) {
        ShowMessage(kNothingToCopy);
        return;
    }
    Memo_Info->SelectAll();
    Memo_Info->CopyToClipboard();
    // Another program may hold the clipboard: say so rather than claim success.
    ShowMessage(Clipboard().AsText() == Memo_Info->Text() ? kCopied : kCopyFailed);
}

void TForm1::Button_WebClick(TObject* /*Sender*/)
{
    OpenLink(KelvaroSettings::SiteMain, kOnlinePath, Edit_SoftVer->Text());
}

void TForm1::Button_UpdataClick(TObject* /*Sender*/)
{
    OpenLink(KelvaroSettings::SiteMain, kSitePath, Edit_SoftVer->Text());
}

void TForm1::Label3Click(TObject* /*Sender*/)
{
    OpenLink(KelvaroSettings::SiteOfficial, kSitePath, Edit_SoftVer->Text());
}

void TForm1::Label15Click(TObject* /*Sender*/)
{
    OpenLink(KelvaroSettings::SiteSister, kSitePath, Edit_SoftVer->Text());
}
