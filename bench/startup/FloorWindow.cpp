// The floor for the start-up benchmark: the least a window showing what
// kelvaro shows at start can cost. Plain Qt widgets of Kelvaro's shape in a
// 665x612 window, with the same window font, the banner, and a list of 1346
// CJK titles with a text box beside it; it prints the same first-paint marker
// and closes, as bench_startup_kelvaro does. No database, no style sheet.

#include "KelvaroResources.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kTitles = 1346;

// Surnames of one and two characters, as the list holds them.
const QString kSurnames = QStringLiteral(
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆"
    "汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤");

class Titles : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& /*parent*/ = {}) const override { return kTitles; }
    int columnCount(const QModelIndex& /*parent*/ = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const auto n = static_cast<qsizetype>(index.row());
        QString title(kSurnames.at(n % kSurnames.size()));
        if (n >= kSurnames.size())
            title += kSurnames.at((n / kSurnames.size()) % kSurnames.size());
        return title;
    }
};

QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(13);
    return font;
}

class Window : public QWidget {
public:
    Window()
    {
        setFont(windowFont());
        setFixedSize(665, 612);
        banner_.setGeometry(0, 0, 665, 130);
        banner_.setPixmap(QPixmap(KelvaroResources::Banner));
        table_.setModel(&titles_);
        table_.horizontalHeader()->resizeSection(0, 300);
        table_.setGeometry(4, 178, 122, 339);
        text_.setGeometry(132, 178, 522, 339);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                std::fputs("kelvaro: first paint\n", stdout);
                std::fflush(stdout);
                close();
            });
        }
        return QWidget::event(e);
    }

private:
    QLabel banner_{this};
    Titles titles_;
    QTableView table_{this};
    QPlainTextEdit text_{this};
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
