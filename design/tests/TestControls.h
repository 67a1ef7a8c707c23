#pragma once

#include "design/FDMain.h"

#include <QObject>
#include <QPainter>
#include <QWidget>

// Small form classes for the designer's tests, named as the form files of the data-entry forms
// name theirs: what they publish is their place, size, caption and visibility.
namespace fdtest {

class TControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ x WRITE SetLeft)
    Q_PROPERTY(int Top READ y WRITE SetTop)
    Q_PROPERTY(int Width READ width WRITE SetWidth)
    Q_PROPERTY(int Height READ height WRITE SetHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TControl(QWidget* parent = nullptr) : QWidget(parent) { resize(75, 25); }
    void SetLeft(int v) { move(v, y()); }
    void SetTop(int v) { move(x(), v); }
    void SetWidth(int v) { resize(v, height()); }
    void SetHeight(int v) { resize(width(), v); }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c) {
        m_caption = c;
        update();
    }
    bool Visible() const { return vantu::design::IsVisibleControl(this); }
    void SetVisible(bool v) { setVisible(v); }

    int Presses = 0; // mouse presses that reached the control itself

protected:
    void mousePressEvent(QMouseEvent*) override { ++Presses; }
    void paintEvent(QPaintEvent*) override;
    virtual QColor Face() const { return QColor(0xF0, 0xF0, 0xF0); }

private:
    QString m_caption;
};

class TPanel : public TControl {
    Q_OBJECT
    Q_CLASSINFO("AcceptsControls", "true")
public:
    explicit TPanel(QWidget* parent = nullptr) : TControl(parent) { resize(185, 41); }

protected:
    QColor Face() const override { return QColor(0xE4, 0xE4, 0xD8); }
};

class TButton : public TControl {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr) : TControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
    }
};

// Drawn on its parent, as a label is.
class TLabel : public TControl {
    Q_OBJECT
    Q_CLASSINFO("Windowed", "false")
public:
    explicit TLabel(QWidget* parent = nullptr) : TControl(parent) { resize(65, 13); }

protected:
    QColor Face() const override { return QColor(0, 0, 0, 0); }
};

class TEdit : public TControl {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr) : TControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
        resize(121, 21);
    }

protected:
    QColor Face() const override { return Qt::white; }
};

// A component that is no control: an icon stands for it on the designed form.
class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval MEMBER Interval)
public:
    explicit TTimer(QObject* parent = nullptr) : QObject(parent) {}
    int Interval = 1000;
};

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(int ClientWidth READ width WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ height WRITE SetClientHeight)
public:
    explicit TForm(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetClientWidth(int v) { resize(v, height()); }
    void SetClientHeight(int v) { resize(width(), v); }
};

// Registers the classes for the lifetime of the guard.
class TRegistration {
public:
    TRegistration();
    ~TRegistration();
};

} // namespace fdtest
