/*
 * Reduces a picture to an 8-bit indexed one: flattens it onto an opaque 32-bit image, builds a
 * palette, then stores for each pixel the index of its nearest palette colour. ReduceColors runs
 * these steps, and the method decides the palette and whether pixels are shifted by a threshold,
 * corrected by their neighbours' error or matched as they are. One colour memo serves a whole
 * call. The octree needs the whole picture added before its palette is read, because leaves keep
 * merging as colours come in.
 */
#include "vantu/designer/gColorReduction.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vantu::designer {

namespace {

constexpr std::array<QRgb, 16> kStandard16 = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// A count between the sizes falls to the lower one: 100 gives 16 and 15 gives 2, while 1000 is
// first clamped to 256.
int32_t fixedCount(int32_t Colors) {
    Colors = ClampColorCount(Colors);
    return Colors >= 256 ? 256 : (Colors >= 16 ? 16 : 2);
}

// Dither offsets and carried errors push channels outside 0 .. 255, and qRgb keeps only the low
// eight bits, so 260 would wrap to 4 without the clamp.
int clampChannel(double V) {
    return static_cast<int>(std::clamp<long>(std::lround(V), 0, 255));
}

// What lies under a transparent pixel is white paper.
QImage opaque32(const QImage& Picture) {
    if (!Picture.hasAlphaChannel())
        return Picture.convertToFormat(QImage::Format_RGB32);
    QImage Flat(Picture.size(), QImage::Format_RGB32);
    Flat.fill(Qt::white);
    QPainter P(&Flat);
    P.drawImage(0, 0, Picture);
    P.end();
    return Flat;
}

// The nearest palette entry of a colour, remembered per colour.
class TNearest {
public:
    // Keeps a reference, so the palette must outlive this object, and must hold at most 256
    // entries for the index to fit its byte.
    explicit TNearest(const QList<QRgb>& Palette) : m_palette(Palette) {}
    uint8_t operator()(int R, int G, int B) {
        const QRgb Key = qRgb(R, G, B);
        const auto It = m_memo.constFind(Key);
        if (It != m_memo.constEnd())
            return It.value();
        int Best = 0;
        long BestDistance = -1;
        for (int i = 0; i < m_palette.size(); ++i) {
            const QRgb C = m_palette[i];
            const long DR = R - qRed(C), DG = G - qGreen(C), DB = B - qBlue(C);
            const long Distance = DR * DR + DG * DG + DB * DB;
            if (BestDistance < 0 || Distance < BestDistance) {
                BestDistance = Distance;
                Best = i;
            }
        }
        m_memo.insert(Key, static_cast<uint8_t>(Best));
        return static_cast<uint8_t>(Best);
    }

private:
    const QList<QRgb>& m_palette;
    QHash<QRgb, uint8_t> m_memo;
};

// The distance the Bayer threshold spreads a channel over: the step between the fixed
// palette's levels of that channel.
std::array<double, 3> bayerSpread(int32_t Colors) {
    switch (fixedCount(Colors)) {
    case 256:
        return {255.0 / 7, 255.0 / 7, 255.0 / 3};
    case 16:
        return {128, 128, 128};
    default:
        return {255, 255, 255};
    }
}

struct TDiffusion {
    int DX, DY, Weight;
};
// Floyd and Steinberg: 7 right, 3 5 1 below, in sixteenths.
constexpr std::array<TDiffusion, 4> kFloyd = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
// Burkes: 8 4 right, 2 4 8 4 2 below, in thirty-seconds.
constexpr std::array<TDiffusion, 7> kBurkes = {
    {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}};

// Goes through the picture left to right and top to bottom, handing each pixel's rounding error to
// neighbours still to come. Both kernels' weights add up to their divisor, so the error is passed
// on whole except at the borders. With black and white, a grey of 100 becomes black and leaves an
// error of 100; under Floyd the right neighbour receives 100 * 7 / 16 = 43.75, so a second 100
// reads 143.75 and becomes white.
template <size_t N>
void diffuse(const QImage& Source, QImage& Target, TNearest& Nearest, const QList<QRgb>& Palette,
             const std::array<TDiffusion, N>& Kernel, double Divisor) {
    const int W = Source.width(), H = Source.height();
    constexpr int Pad = 2;
    // The error waiting for this row and the next, three channels each.
    std::vector<double> Rows[2] = {std::vector<double>((W + 2 * Pad) * 3, 0.0),
                                   std::vector<double>((W + 2 * Pad) * 3, 0.0)};
    for (int y = 0; y < H; ++y) {
        std::vector<double>& Here = Rows[y % 2];
        std::vector<double>& Next = Rows[(y + 1) % 2];
        // This buffer still holds the errors the previous row has used up; left in, they would be
        // counted again.
        std::fill(Next.begin(), Next.end(), 0.0);
        const auto* In = reinterpret_cast<const QRgb*>(Source.constScanLine(y));
        uchar* Out = Target.scanLine(y);
        for (int x = 0; x < W; ++x) {
            const size_t At = static_cast<size_t>(x + Pad) * 3;
            const double V[3] = {qRed(In[x]) + Here[At], qGreen(In[x]) + Here[At + 1],
                                 qBlue(In[x]) + Here[At + 2]};
            const uint8_t Index =
                Nearest(clampChannel(V[0]), clampChannel(V[1]), clampChannel(V[2]));
            Out[x] = Index;
            const QRgb C = Palette[Index];
            // Measured from the unclamped value, so what the clamp cut off is carried on as well.
            const double Error[3] = {V[0] - qRed(C), V[1] - qGreen(C), V[2] - qBlue(C)};
            for (const TDiffusion& D : Kernel) {
                if (x + D.DX < 0 || x + D.DX >= W)
                    continue;
                std::vector<double>& Row = D.DY == 0 ? Here : Next;
                const size_t To = static_cast<size_t>(x + D.DX + Pad) * 3;
                for (int c = 0; c < 3; ++c)
                    Row[To + c] += Error[c] * D.Weight / Divisor;
            }
        }
    }
}

// ---- octree ----

struct TOctNode {
    // Count grows for each pixel passing through the node, inner nodes included, while the channel
    // sums stay zero until the node is a leaf.
    long R = 0, G = 0, B = 0, Count = 0;
    int Children[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int Level = 0;
    bool Leaf = false;
};

// Sorts colours into a tree by one bit of each channel per level, highest bit first, so a leaf at
// level 8 stands for one exact colour and a merged leaf higher up for the average of a range.
// Nodes refer to each other by index, since the vector moves them as it grows.
class TOctree {
public:
    explicit TOctree(int32_t MaxColors) : m_max(MaxColors) {
        m_nodes.push_back(TOctNode{});
        m_internal[0].push_back(0);
    }

    // Walks from the root to a leaf, creating the nodes that are lacking. A merged node met on the
    // way ends the walk, so a later colour of its range joins its average and adds no new leaf.
    void Add(QRgb C) {
        int Node = 0;
        for (;;) {
            m_nodes[static_cast<size_t>(Node)].Count++;
            if (m_nodes[static_cast<size_t>(Node)].Leaf) {
                TOctNode& L = m_nodes[static_cast<size_t>(Node)];
                L.R += qRed(C);
                L.G += qGreen(C);
                L.B += qBlue(C);
                return;
            }
            const int Level = m_nodes[static_cast<size_t>(Node)].Level;
            const int Shift = 7 - Level;
            // Red gives 4, green 2 and blue 1: for (255, 128, 0) the root takes branch 6, and the
            // next level, where green's bit is 0, takes branch 4.
            const int Branch = (((qRed(C) >> Shift) & 1) << 2) | (((qGreen(C) >> Shift) & 1) << 1) |
                               ((qBlue(C) >> Shift) & 1);
            const int Child = m_nodes[static_cast<size_t>(Node)].Children[Branch];
            if (Child >= 0) {
                Node = Child;
                continue;
            }
            const int New = newNode(Level + 1);
            // newNode may reallocate m_nodes, so the parent is looked up again by index and no
            // reference is held across the call.
            m_nodes[static_cast<size_t>(Node)].Children[Branch] = New;
            if (Level + 1 < 8) {
                Node = New;
                continue;
            }
            // A new colour: leaves beyond the limit merge once it is counted in.
            TOctNode& L = m_nodes[static_cast<size_t>(New)];
            L.Count = 1;
            L.R = qRed(C);
            L.G = qGreen(C);
            L.B = qBlue(C);
            ++m_leaves;
            // One merge may not be enough: a node with a single child turns into a leaf without
            // lowering the number of leaves.
            while (m_leaves > m_max && reduce()) {
            }
            return;
        }
    }

    // The leaves' average colours in tree order; beyond the limit only the fullest leaves.
    QList<QRgb> Palette() const {
        std::vector<std::pair<QRgb, long>> Leaves;
        collect(0, Leaves);
        // Up to eight leaves under the root can survive all merging, so this trim matters for
        // limits below eight.
        if (static_cast<int32_t>(Leaves.size()) > m_max) {
            std::vector<std::pair<QRgb, long>> Fullest = Leaves;
            std::stable_sort(Fullest.begin(), Fullest.end(),
                             [](const auto& A, const auto& B) { return A.second > B.second; });
            const long Least = Fullest[static_cast<size_t>(m_max) - 1].second;
            // Tree order kept; of equally full leaves the first ones.
            int32_t Above = 0;
            for (const auto& L : Leaves)
                Above += L.second > Least ? 1 : 0;
            // With a limit of 2 and leaves of 5, 9, 5 and 3 pixels, Least is 5 and one leaf is
            // above it, which leaves room for one of the fives: the first 5 and the 9 stay, in
            // that order.
            int32_t EqualRoom = m_max - Above;
            std::vector<std::pair<QRgb, long>> Kept;
            for (const auto& L : Leaves)
                if (L.second > Least || (L.second == Least && EqualRoom-- > 0))
                    Kept.push_back(L);
            Leaves = Kept;
        }
        QList<QRgb> Result;
        for (const auto& L : Leaves)
            Result.append(L.first);
        return Result;
    }

private:
    int newNode(int Level) {
        TOctNode N;
        N.Level = Level;
        N.Leaf = Level == 8;
        int Index;
        if (!m_free.empty()) {
            Index = m_free.back();
            m_free.pop_back();
            m_nodes[static_cast<size_t>(Index)] = N;
        } else {
            Index = static_cast<int>(m_nodes.size());
            m_nodes.push_back(N);
        }
        if (!N.Leaf)
            m_internal[static_cast<size_t>(Level)].push_back(Index);
        return Index;
    }

    // The deepest node with children merges them; of several, the one fewest pixels passed
    // (the first of equals). The root never merges: its eight branches stay apart, and the
    // palette keeps the fullest of them (False: nothing left to merge).
    bool reduce() {
        int Level = 7;
        while (Level >= 1 && m_internal[static_cast<size_t>(Level)].empty())
            --Level;
        if (Level < 1)
            return false;
        // At the deepest level that has inner nodes every child is a leaf, so a merge cannot cut
        // off a subtree.
        std::vector<int>& List = m_internal[static_cast<size_t>(Level)];
        size_t Best = 0;
        for (size_t i = 1; i < List.size(); ++i)
            if (m_nodes[static_cast<size_t>(List[i])].Count <
                m_nodes[static_cast<size_t>(List[Best])].Count)
                Best = i;
        TOctNode& N = m_nodes[static_cast<size_t>(List[Best])];
        List.erase(List.begin() + static_cast<std::ptrdiff_t>(Best));
        int Merged = 0;
        for (int& Child : N.Children) {
            if (Child < 0)
                continue;
            const TOctNode& C = m_nodes[static_cast<size_t>(Child)];
            // Count needs no adding up: the node already counted each pixel on its way to these
            // children.
            N.R += C.R;
            N.G += C.G;
            N.B += C.B;
            m_free.push_back(Child);
            Child = -1;
            ++Merged;
        }
        N.Leaf = true;
        // The merged leaves go and one comes: three children lower the count by two, a single
        // child by none.
        m_leaves -= Merged - 1;
        return true;
    }

    void collect(int Node, std::vector<std::pair<QRgb, long>>& Out) const {
        const TOctNode& N = m_nodes[static_cast<size_t>(Node)];
        if (N.Leaf) {
            if (N.Count > 0)
                Out.emplace_back(qRgb(static_cast<int>(std::lround(double(N.R) / N.Count)),
                                      static_cast<int>(std::lround(double(N.G) / N.Count)),
                                      static_cast<int>(std::lround(double(N.B) / N.Count))),
                                 N.Count);
            return;
        }
        for (const int Child : N.Children)
            if (Child >= 0)
                collect(Child, Out);
    }

    int32_t m_max;
    int32_t m_leaves = 0;
    std::vector<TOctNode> m_nodes;
    std::vector<int> m_free;
    // The nodes with children, by level.
    std::array<std::vector<int>, 8> m_internal;
};

} // namespace

// The lower bound keeps GrayPalette from dividing by zero, the upper keeps indices within a byte.
int32_t ClampColorCount(int32_t Colors) {
    return std::clamp<int32_t>(Colors, 2, 256);
}

QList<QRgb> FixedPalette(int32_t Colors) {
    QList<QRgb> Palette;
    switch (fixedCount(Colors)) {
    case 256:
        // Blue runs fastest, so an entry's index is r * 32 + g * 4 + b. Red and green take 0, 36,
        // 73, 109, 146, 182, 219 and 255, blue 0, 85, 170 and 255.
        for (int r = 0; r < 8; ++r)
            for (int g = 0; g < 8; ++g)
                for (int b = 0; b < 4; ++b)
                    Palette.append(qRgb(static_cast<int>(std::lround(r * 255.0 / 7)),
                                        static_cast<int>(std::lround(g * 255.0 / 7)),
                                        static_cast<int>(std::lround(b * 255.0 / 3))));
        break;
    case 16:
        Palette = QList<QRgb>(kStandard16.begin(), kStandard16.end());
        break;
    default:
        Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        break;
    }
    return Palette;
}

QList<QRgb> GrayPalette(int32_t Colors) {
    Colors = ClampColorCount(Colors);
    QList<QRgb> Palette;
    for (int i = 0; i < Colors; ++i) {
        // Dividing by Colors - 1 lets both ends be reached: 4 colours give 0, 85, 170 and 255.
        const int V = static_cast<int>(std::lround(i * 255.0 / (Colors - 1)));
        Palette.append(qRgb(V, V, V));
    }
    return Palette;
}

QList<QRgb> OctreePalette(const QImage& Picture, int32_t Colors) {
    const QImage Source = opaque32(Picture);
    TOctree Tree(ClampColorCount(Colors));
    for (int y = 0; y < Source.height(); ++y) {
        const auto* In = reinterpret_cast<const QRgb*>(Source.constScanLine(y));
        for (int x = 0; x < Source.width(); ++x)
            Tree.Add(In[x]);
    }
    return Tree.Palette();
}

int32_t BayerThreshold(int32_t X, int32_t Y) {
    static constexpr int32_t Matrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return Matrix[Y & 3][X & 3];
}

QImage ReduceColors(const QImage& Picture, int32_t Colors, int32_t Method) {
    if (Picture.isNull())
        return QImage();
    QImage Source = opaque32(Picture);
    QList<QRgb> Palette;
    if (Method == dmGrayscale) {
        Palette = GrayPalette(Colors);
        for (int y = 0; y < Source.height(); ++y) {
            // The non-const scanLine detaches Source, which may still share its pixels with the
            // caller's picture.
            auto* Line = reinterpret_cast<QRgb*>(Source.scanLine(y));
            for (int x = 0; x < Source.width(); ++x) {
                const int V = qGray(Line[x]);
                Line[x] = qRgb(V, V, V);
            }
        }
    } else if (Method == dmOctree) {
        Palette = OctreePalette(Source, Colors);
    } else {
        Palette = FixedPalette(Colors);
    }
    QImage Target(Source.size(), QImage::Format_Indexed8);
    Target.setColorTable(Palette);
    TNearest Nearest(Palette);
    if (Method == dmFloyd) {
        diffuse(Source, Target, Nearest, Palette, kFloyd, 16.0);
    } else if (Method == dmBurkes) {
        diffuse(Source, Target, Nearest, Palette, kBurkes, 32.0);
    } else {
        const bool Ordered = Method == dmBayer;
        // Fits Bayer because that method has the fixed palette: with 256 colours the shift reaches
        // about 17 in red and green and 40 in blue, either way.
        const std::array<double, 3> Spread = bayerSpread(Colors);
        for (int y = 0; y < Source.height(); ++y) {
            const auto* In = reinterpret_cast<const QRgb*>(Source.constScanLine(y));
            uchar* Out = Target.scanLine(y);
            for (int x = 0; x < Source.width(); ++x) {
                double V[3] = {double(qRed(In[x])), double(qGreen(In[x])), double(qBlue(In[x]))};
                if (Ordered) {
                    // The threshold centred on zero: -0.5 .. 0.5 of a palette step.
                    const double T = (BayerThreshold(x, y) + 0.5) / 16.0 - 0.5;
                    for (int c = 0; c < 3; ++c)
                        V[c] += T * Spread[static_cast<size_t>(c)];
                }
                Out[x] = Nearest(clampChannel(V[0]), clampChannel(V[1]), clampChannel(V[2]));
            }
        }
    }
    return Target;
}

} // namespace vantu::designer
