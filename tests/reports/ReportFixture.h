#pragma once
// The report windows' fixture: offices of two departments (one ended, one authorised), garages
// 10, 2 and 1 of office 01, parking fee items (one ended) and a fee item of another kind, and
// helpers that add spaces, registrations, holder periods and receivables.
#include "tests/support/WindowFixture.h"

#include <QDateTime>
#include <QVariant>

class 报表测试 : public 窗体测试 {
protected:
    void SetUp() override;

    // A space of office 01; returns its ID.
    qint64 车位(const QString& garage, const QString& space, const QString& name = {});
    // A registration of office 01 (space empty: without a fixed space); returns its 登记ID.
    qint64 登记(const QString& garage, const QString& space, const QString& owner, const QString& plate = {},
                const QString& address = {}, const QVariant& cancelled = {});
    // A holder period of the space; returns its ID.
    qint64 产权(qint64 space, const QString& holder, const QString& plate);
    // A receivable of a registration (or, with holder, of a holder period).
    void 应收(qint64 payer, const QString& item, const QString& month, const QString& amount, const QVariant& collected = {},
              const QVariant& method = QStringLiteral("现金"), bool holder = false);
};

// A collection moment on the day, at time.
QDateTime 收款时刻(int y, int m, int d, int hour = 10);
