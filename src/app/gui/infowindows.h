// The small information windows of the main window: the commercial message
// shown on the first starts, the troubleshooting advice, the About windows and
// the window that shows the program's manual.  Their pictures are drawn here.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWheelEvent;
class QScrollBar;
class QTextBrowser;

namespace filter {

// A tall picture in a fixed viewport with a vertical scroll bar right of it.
// While the thumb is dragged the picture follows it; a change of the value
// (arrows, page clicks, the released thumb) also reports valueChanged.
class ScrollingPicture : public QWidget {
    Q_OBJECT
public:
    ScrollingPicture(const QPixmap& picture, int viewportHeight, QWidget* parent = nullptr);

    QScrollBar* scrollBar() const { return bar_; }
    QLabel* picture() const { return zoom_; }
    void scrollToTop();
    // The wheel and the scroll keys (arrows, Page Up, Page Down, Home, End)
    // move the bar as its own arrows and page clicks do, wherever the
    // pointer is; scrollByKey is false for any other key.
    void scrollByWheel(QWheelEvent* event);
    bool scrollByKey(int key);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place(int value);
    QLabel* zoom_;
    QScrollBar* bar_;
};

// Content of the commercial-message window: its button can be pressed only
// once the picture has been read to its bottom.
class CommercialMessage : public QWidget {
    Q_OBJECT
public:
    // Without a picture of its own it shows the program's message.
    explicit CommercialMessage(QWidget* parent = nullptr, const QPixmap& picture = {});

    static QString caption();
    QPushButton* button() const { return button_; }
    ScrollingPicture* scroller() const { return scroller_; }
    bool readToBottom() const;
    // Outer size of the window in pixels.
    QSize windowSize() const;

signals:
    void closeRequested();

protected:
    // Over the button and the margins too the wheel scrolls the picture,
    // and so do the scroll keys while the button has the focus.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void valueChanged(int value);
    void enableButton();
    ScrollingPicture* scroller_;
    QPushButton* button_;
};

// "Troubleshooting Installation Problems": advice for running this program.
class TroubleshootingWindow : public QWidget {
    Q_OBJECT
public:
    TroubleshootingWindow(const QString& programFolder, QWidget* parent = nullptr);
    ScrollingPicture* scroller() const { return scroller_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ScrollingPicture* scroller_;
};

// "About Korvane Filter Design".
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    // The line "Directory=" followed by the program folder.
    QLabel* label1() const { return label1_; }
    // Sets that line; the window grows to show it whole.
    void setDirectoryLine(const QString& text);

private:
    void fitToContents();
    QLabel* label1_;
};

// "About Pellam Calculator": a picture about the calculator, nothing else.
class AboutCalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutCalculatorWindow(QWidget* parent = nullptr);
};

// Shows the program's manual.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // False when the file cannot be read.
    bool showFile(const QString& path);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The program's icon: a small low-pass ladder.
QPixmap programIcon(int size);

// Window caption: product title and version.
QString productTitle();
QString productVersion();

}  // namespace filter
