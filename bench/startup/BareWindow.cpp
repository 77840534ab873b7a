// The yardstick for the start-up benchmark: a bare Qt window of Kelvaro's
// shape (a 1346-row table and a text box in a 665x612 window) that prints the
// same first-paint marker and closes, as bench_startup_kelvaro does.

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Rows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& /*parent*/ = {}) const override { return 1346; }
    int columnCount(const QModelIndex& /*parent*/ = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QString::number(21565 + index.row() * 3 + index.column());
    }
};

class Window : public QWidget {
public:
    Window()
    {
        setFixedSize(665, 612);
        table_.setModel(&rows_);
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
    Rows rows_;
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
