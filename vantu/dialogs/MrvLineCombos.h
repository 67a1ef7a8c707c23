#pragma once

#include "vantu/dialogs/MrvComboPop.h"

// The line-style picker (the five pen styles, each drawn as a sample line) and the line-size
// picker (a series of widths, each drawn with its label).
namespace vantu::dialogs {

class TMrvLineStyleItems : public TMrvBtnItems {
public:
    void DrawContent(QPainter& Painter) const override;
    int Style = 0;
};

class TMrvLineStyleContainer : public TMrvBtnItemsContainer {
    Q_OBJECT

public:
    TMrvLineStyleContainer(TMrvComboPop* Combo, bool NoSelection, int ItemWidth, int ItemHeight,
                           int Style);
    void BuildItems() override;
    void ItemChosen(TMrvBtnItems& Item) override;
    int CurrentStyle;
};

class TMrvLineStyleCombo : public TMrvComboPop {
    Q_OBJECT

public:
    explicit TMrvLineStyleCombo(QWidget* Parent = nullptr) : TMrvComboPop(Parent) {}
    int PStyle() const { return m_style; }
    void SetPStyle(int Value);

signals:
    // Only when the user chose an item.
    void OnChange(QObject* Sender, int Style);

protected:
    TMrvBtnItemsContainer* CreateContainer() override;
    void TakeChoice() override;
    void DrawValue(QPainter& Painter) override;

private:
    int m_style = 0;
};

class TMrvLineSizeItems : public TMrvBtnItems {
public:
    void DrawContent(QPainter& Painter) const override;
    int Size = 1;
    int TextOffset = 0;
    QString Prefix;
    QString Label() const { return QString::number(Size) + Prefix; }
};

// What the size picker hands its pop-up.
struct TInfoSize {
    QString Prefix;
    int TextOffset = 0;
    int LineSize = 1;
    int Number = 6;
    int Pas = 1;
};

class TMrvLineSizeContainer : public TMrvBtnItemsContainer {
    Q_OBJECT

public:
    TMrvLineSizeContainer(TMrvComboPop* Combo, bool NoSelection, int ItemWidth, int ItemHeight,
                          const TInfoSize& Info);
    void BuildItems() override;
    void ItemChosen(TMrvBtnItems& Item) override;
    TInfoSize Info;
};

class TMrvLineSizeCombo : public TMrvComboPop {
    Q_OBJECT

public:
    explicit TMrvLineSizeCombo(QWidget* Parent = nullptr);
    int LineSize() const { return m_size; }
    // 0 or less is ignored.
    void SetLineSize(int Value);
    int Pas = 1;
    int Number = 6;
    QString Prefix = QStringLiteral("pt");
    // The width of the longest label in the picker's font, plus 7.
    int TextOffset() const;

signals:
    void OnChange(QObject* Sender, int Size);

protected:
    TMrvBtnItemsContainer* CreateContainer() override;
    void TakeChoice() override;
    void DrawValue(QPainter& Painter) override;

private:
    int m_size = 1;
};

} // namespace vantu::dialogs
