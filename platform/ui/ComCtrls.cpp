/*
 * Builds a tabbed page control and a status bar whose parts are placed by hand instead of by Qt
 * layouts. A sheet registers itself with its page control on construction, and the tab bar's
 * current index alone decides which sheet is visible. Both controls recompute their geometry on
 * every resize, and also when a caption changes or a panel is added.
 */
#include "ui/ComCtrls.h"

#include <stdexcept>

namespace {

// Page area inside the control: the frame's inset and the tab row above it.
constexpr int kPageInset = 4;
constexpr int kTabRowHeight = 21;
constexpr int kPanelGap = 2;

}  // namespace

TTabSheet::TTabSheet(const QString& name, TPageControl* pageControl) : QWidget(pageControl), pageControl_(pageControl)
{
    setObjectName(name);
    pageControl_->addPage(this);
}

void TTabSheet::SetCaption(const QString& caption)
{
    caption_ = caption;
    pageControl_->pageCaptionChanged(this);
}

int TTabSheet::PageIndex() const
{
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Page(i) == this)
            return i;
    return -1;
}

TPageControl::TPageControl(const QString& name, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), pane_(new QFrame(this))
{
    setObjectName(name);
    tabs_->setObjectName(name + QStringLiteral("_Tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    pane_->setObjectName(name + QStringLiteral("_Pane"));
    pane_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // The pane is only a frame, so it goes beneath the tabs and the pages to avoid covering them.
    pane_->lower();
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });
}

int TPageControl::addPage(TTabSheet* page)
{
    // The page must be in the list before addTab: the first tab becomes current at once, and the
    // signal runs showPage while addTab is still working.
    pages_.push_back(page);
    const int index = tabs_->addTab(page->Caption());
    page->setGeometry(PageArea());
    // Later tabs do not change the current index and send no signal, so this call is what hides a
    // new page that is not the active one.
    showPage(tabs_->currentIndex());
    return index;
}

void TPageControl::pageCaptionChanged(TTabSheet* page)
{
    tabs_->setTabText(page->PageIndex(), page->Caption());
    // A new caption changes the width the tab bar wants, so the parts are laid out again.
    layoutParts();
}

TTabSheet* TPageControl::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<std::size_t>(index)];
}

TTabSheet* TPageControl::ActivePage() const
{
    const int index = tabs_->currentIndex();
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // Only the tab changes here; the currentChanged signal then has showPage switch the pages.
    tabs_->setCurrentIndex(page->PageIndex());
}

QRect TPageControl::PageArea() const
{
    const int top = kTabRowHeight + kPageInset;
    // For a control of 400 by 300, top is 21 + 4 = 25 and the page gets 392 by 271, starting at
    // (4, 25).
    return QRect(kPageInset, top, width() - 2 * kPageInset, height() - top - kPageInset);
}

void TPageControl::showPage(int index)
{
    for (int i = 0; i < PageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->setVisible(i == index);
}

void TPageControl::layoutParts()
{
    // The tab bar takes the width it wants, but no more than leaves 2 pixels free on either side.
    tabs_->setGeometry(2, 2, std::min(tabs_->sizeHint().width(), width() - 4), kTabRowHeight);
    pane_->setGeometry(0, kTabRowHeight + 1, width(), height() - kTabRowHeight - 1);
    for (TTabSheet* page : pages_)
        page->setGeometry(PageArea());
}

void TPageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

TStatusPanel::TStatusPanel(int width, QWidget* parent) : QLabel(parent), width_(width)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(2);
    // Plain text keeps QLabel from reading markup in a panel's text.
    setTextFormat(Qt::PlainText);
}

TStatusBar::TStatusBar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

TStatusPanel& TStatusBar::AddPanel(int width)
{
    auto* panel = new TStatusPanel(width, this);
    // The number is taken before the panel is stored, so names count from 0. The bar is the
    // panel's parent and deletes it; callers get only a reference.
    panel->setObjectName(objectName() + QStringLiteral("_Panel") + QString::number(panels_.size()));
    panels_.push_back(panel);
    layoutPanels();
    return *panel;
}

TStatusPanel& TStatusBar::Panel(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *panels_[static_cast<std::size_t>(index)];
}

void TStatusBar::layoutPanels()
{
    int left = 0;
    for (TStatusPanel* panel : panels_) {
        // The gap comes out of each panel's own width: panels of 100 and 50 start at 0 and 100 and
        // are drawn 98 and 48 wide.
        panel->setGeometry(left, kPanelGap, panel->Width() - kPanelGap, height() - kPanelGap);
        left += panel->Width();
    }
}

void TStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}
