#pragma once
// Page control with tab sheets, and a status bar with fixed-width panels.
// Both lay their parts out in fixed pixels, whatever the style.

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include <vector>

class TPageControl;

class TTabSheet : public QWidget {
public:
    TTabSheet(const QString& name, TPageControl* pageControl);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int PageIndex() const;

private:
    TPageControl* pageControl_;
    QString caption_;
};

// Tabs along the top; every page fills the same page area inside the frame.
class TPageControl : public QWidget {
public:
    TPageControl(const QString& name, QWidget* parent);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Page(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    QRect PageArea() const;
    QTabBar* TabBar() const { return tabs_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TTabSheet;
    int addPage(TTabSheet* page);
    void pageCaptionChanged(TTabSheet* page);
    void showPage(int index);
    void layoutParts();
    QTabBar* tabs_;
    QFrame* pane_;
    std::vector<TTabSheet*> pages_;
};

// Its text shows as written: what the user typed is quoted, never read as markup.
class TStatusPanel : public QLabel {
public:
    TStatusPanel(int width, QWidget* parent);
    int Width() const { return width_; }
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }

private:
    int width_;
};

class TStatusBar : public QWidget {
public:
    TStatusBar(const QString& name, QWidget* parent);
    TStatusPanel& AddPanel(int width);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel& Panel(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanels();
    std::vector<TStatusPanel*> panels_;
};
