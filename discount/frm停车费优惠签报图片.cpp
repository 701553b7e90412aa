// The pictures of the request window's trees, drawn in 16 × 16 pixels.
#include "discount/frm停车费优惠签报.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {
QIcon 画(const std::function<void(QPainter&)>& draw)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

// A sheet of paper with lines, in the given paper colour.
void 纸(QPainter& p, const QColor& paper)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(paper);
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setPen(QColor(150, 150, 150));
    for (double y : {6.5, 8.5, 10.5}) p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
}

// A round badge in the lower right corner.
void 标记(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::white);
    p.setBrush(colour);
    p.drawEllipse(QRectF(7.5, 7.5, 8, 8));
}
}  // namespace

QList<QIcon> 签报图片列表()
{
    return {
        // 1 an office: a building with windows
        画([](QPainter& p) {
            p.setPen(QColor(70, 70, 110));
            p.setBrush(QColor(170, 185, 220));
            p.drawRect(QRectF(3.5, 2.5, 9, 12));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 200));
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c) p.drawRect(QRectF(5 + c * 4, 4 + r * 3.5, 2, 2));
        }),
        // 2 a folder
        画([](QPainter& p) {
            p.setPen(QColor(160, 120, 30));
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawRect(QRectF(1.5, 2.5, 5, 2));
        }),
        // 3 a request
        画([](QPainter& p) { 纸(p, Qt::white); }),
        // 4 a person with a pen: drafts, and the registrations to pick from
        画([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 110, 170));
            p.drawEllipse(QRectF(3, 1.5, 6, 6));
            p.drawRoundedRect(QRectF(0.5, 8.5, 11, 7), 3, 3);
            p.setPen(QPen(QColor(200, 120, 20), 2));
            p.drawLine(QPointF(10, 14), QPointF(15, 9));
        }),
        // 5 voided requests: a grey sheet
        画([](QPainter& p) { 纸(p, QColor(210, 210, 210)); }),
        // 6 in approval: an hourglass
        画([](QPainter& p) {
            p.setPen(QColor(120, 80, 20));
            p.setBrush(QColor(250, 210, 120));
            p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(12.5, 1.5), QPointF(8, 8), QPointF(12.5, 14.5), QPointF(3.5, 14.5), QPointF(8, 8)}));
        }),
        // 7 rejected: a red cross on a sheet
        画([](QPainter& p) {
            纸(p, Qt::white);
            标记(p, QColor(210, 40, 40));
            p.setPen(QPen(Qt::white, 1.5));
            p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
            p.drawLine(QPointF(13.5, 9.5), QPointF(9.5, 13.5));
        }),
        // 8 approved, to apply: a clock on a sheet
        画([](QPainter& p) {
            纸(p, Qt::white);
            标记(p, QColor(230, 150, 20));
            p.setPen(QPen(Qt::white, 1.2));
            p.drawLine(QPointF(11.5, 11.5), QPointF(11.5, 9));
            p.drawLine(QPointF(11.5, 11.5), QPointF(13.5, 11.5));
        }),
        // 9 applied: a green tick on a sheet
        画([](QPainter& p) {
            纸(p, Qt::white);
            标记(p, QColor(40, 150, 60));
            p.setPen(QPen(Qt::white, 1.5));
            p.drawPolyline(QPolygonF({QPointF(9.5, 11.5), QPointF(11, 13), QPointF(13.5, 9.5)}));
        }),
        // 10 a voided request: a grey sheet struck through
        画([](QPainter& p) {
            纸(p, QColor(210, 210, 210));
            p.setPen(QPen(QColor(200, 30, 30), 1.6));
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        }),
    };
}
