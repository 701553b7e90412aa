// Draws the program's own pictures at build time: the main window's background "MDI.BMP", the
// banner strip and the program's icon.
// Usage: velmora_draw_pictures <MDI.BMP path> <banner PNG path> <icon PNG path>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
// A parking sign: rounded square with a "P" built from a stem and a bowl.
void 停车标志(QPainter& p, const QRectF& box, const QColor& fill, const QColor& ink, double border)
{
    p.setPen(QPen(ink, border));
    p.setBrush(fill);
    p.drawRoundedRect(box, box.width() * 0.18, box.height() * 0.18);
    const double w = box.width(), h = box.height();
    const double stem = w * 0.14;
    const QRectF stemRect(box.left() + w * 0.30, box.top() + h * 0.18, stem, h * 0.64);
    QPainterPath bowl;
    const QRectF outer(box.left() + w * 0.30, box.top() + h * 0.18, w * 0.44, h * 0.40);
    const QRectF inner = outer.adjusted(stem, stem, -stem, -stem);
    bowl.addRoundedRect(outer, outer.height() / 2, outer.height() / 2);
    QPainterPath square;  // the bowl's left half is square where it meets the stem
    square.addRect(QRectF(outer.left(), outer.top(), outer.width() / 2, outer.height()));
    bowl = bowl.united(square);
    QPainterPath hole;
    hole.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    bowl = bowl.subtracted(hole);
    QPainterPath letter;
    letter.addRect(stemRect);
    letter = letter.united(bowl);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(letter);
}

QImage 背景()
{
    QImage img(960, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 430);
    sky.setColorAt(0, QColor(0xe4, 0xec, 0xf4));
    sky.setColorAt(1, QColor(0xc3, 0xd2, 0xe2));
    p.fillRect(QRect(0, 0, 960, 430), sky);
    QLinearGradient ground(0, 430, 0, 600);
    ground.setColorAt(0, QColor(0x8e, 0x9b, 0xab));
    ground.setColorAt(1, QColor(0x6f, 0x7d, 0x8e));
    p.fillRect(QRect(0, 430, 960, 170), ground);
    // Parking bays: a kerb line and slanted bay lines.
    p.setPen(QPen(QColor(255, 255, 255, 170), 4));
    p.drawLine(0, 452, 960, 452);
    for (int x = -40; x < 1000; x += 96) p.drawLine(QPointF(x, 452), QPointF(x + 50, 600));
    // A large, faint parking sign.
    停车标志(p, QRectF(700, 90, 190, 190), QColor(255, 255, 255, 60), QColor(255, 255, 255, 150), 8);
    return img;
}

QImage 横幅()
{
    // Wide enough that the strip's own background covers most screens; from x 590 on the
    // picture is the same in every column, so repeated slices join without a seam.
    QImage img(2000, 64, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, 0, 64);
    base.setColorAt(0, QColor(0x24, 0x5a, 0x8c));
    base.setColorAt(1, QColor(0x17, 0x3c, 0x63));
    p.fillRect(img.rect(), base);
    QLinearGradient light(0, 0, 520, 0);
    light.setColorAt(0, QColor(255, 255, 255, 55));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath band;
    band.moveTo(0, 0);
    band.lineTo(540, 0);
    band.lineTo(470, 61);
    band.lineTo(0, 61);
    band.closeSubpath();
    p.fillPath(band, light);
    p.fillRect(QRect(0, 61, 2000, 3), QColor(0xf2, 0xb1, 0x34));
    停车标志(p, QRectF(18, 10, 42, 42), QColor(0x2b, 0x6c, 0xb0), Qt::white, 3);
    return img;
}

// The parking sign of the banner on its own, with the banner's yellow edge beneath the letter.
QImage 图标()
{
    QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    停车标志(p, QRectF(10, 10, 236, 236), QColor(0x24, 0x5a, 0x8c), Qt::white, 12);
    p.fillRect(QRectF(58, 206, 140, 12), QColor(0xf2, 0xb1, 0x34));
    return img;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <MDI.BMP> <banner.png> <icon.png>\n", argv[0]);
        return 2;
    }
    if (!背景().save(QString::fromLocal8Bit(argv[1]), "BMP")) return 1;
    if (!横幅().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
    if (!图标().save(QString::fromLocal8Bit(argv[3]), "PNG")) return 1;
    return 0;
}
