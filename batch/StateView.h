#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;

// The steps panel at the left of a wizard: each step (TStage) is a mark on a line with its
// title, active while one of its pages shows, shown as left once it was active; TLinkStage
// draws the lines of a side branch between steps.
namespace vantu::batch {

enum TStageType { stNorm, stBeg, stEnd };
enum class TStageShape { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };

class TStage : public QWidget {
    Q_OBJECT
public:
    explicit TStage(QWidget* Parent = nullptr);

    QString Titre() const;
    void SetTitre(const QString& Text);
    TStageType StageType = stNorm;
    TStageShape ShapeType = TStageShape::Rectangle;
    QStringList ActivPages;
    bool BoldTxt = false;

    QColor ActifColor() const { return FActifColor; }
    QColor InactifColor() const { return FInactifColor; }
    QColor PasseColor() const { return FPasseColor; }
    void SetActifColor(const QColor& Value);
    void SetInactifColor(const QColor& Value);
    void SetPasseColor(const QColor& Value);
    void SetActifTxtColor(const QColor& Value);
    void SetInactifTxtColor(const QColor& Value);
    void SetLinkColor(const QColor& Value);
    QColor LinkColor() const { return FLinkColor; }

    bool Actif() const { return FActif; }
    void SetActif(bool Value);
    // The colour the mark is filled with now.
    QColor FillColor() const { return FFill; }
    QLabel* Label() const { return FLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRect shapeRect() const;
    void applyLabel();

    QLabel* FLabel;
    bool FActif = false;
    QColor FActifColor = Qt::red;
    QColor FInactifColor = Qt::gray;
    QColor FPasseColor = QColor(0xD8, 0xE4, 0xF8);
    QColor FActifTxtColor = Qt::black;
    QColor FInactifTxtColor = Qt::black;
    QColor FLinkColor = Qt::black;
    QColor FFill = Qt::gray;
};

class TLinkStage : public QWidget {
    Q_OBJECT
public:
    explicit TLinkStage(QWidget* Parent = nullptr);

    QColor LinkColor = Qt::black;
    int HorzTop = 10;
    int BranchCount = 1;
    int BranchOffset = 25;
    bool BranchTop = false;
    bool NoBranchTop = false;
    // The first branch starts at the middle of the control (on the trunk) instead of 4 pixels
    // from its left edge.
    bool CentredBranches = false;

    QSize sizeHint() const override { return {BranchOffset * BranchCount + 8, 20}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

class TStateView : public QWidget {
    Q_OBJECT
public:
    explicit TStateView(QWidget* Parent = nullptr);

    // The stages in child order, nested ones included.
    QList<TStage*> Stages() const;
    // Stages whose pages hold PageName become active; the others that were active are left.
    void ShowPage(const QString& PageName);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace vantu::batch
