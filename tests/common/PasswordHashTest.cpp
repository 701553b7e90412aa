/*
 * Checks that password hashing salts each call and that matching accepts the exact password alone.
 * The second test cuts one good hash at its dollar signs and builds most of its bad values from
 * the parts with a single thing changed, so a refusal can be put down to that change.
 */
#include "common/PasswordHash.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PasswordHashTest, SaltedHashThatMatchesOnlyTheExactPassword)
{
    // The second argument is the iteration count; left out, it is 600000, as the last check of
    // this test shows.
    const QString first = 口令散列("s3 cret", 1000);
    const QString second = 口令散列("s3 cret", 1000);
    EXPECT_NE(first, second) << "every hash has its own salt";
    EXPECT_FALSE(first.contains("s3 cret"));
    for (const QString& h : {first, second}) {
        EXPECT_TRUE(口令相符("s3 cret", h));
        for (const char* other : {"s3 cret ", "S3 cret", "s3cret", "", "s3 cre"}) EXPECT_FALSE(口令相符(other, h)) << other;
    }
    EXPECT_TRUE(口令散列("x").startsWith("pbkdf2-sha256$600000$"));
}

TEST(PasswordHashTest, AStoredValueOfAnyOtherFormNeverMatches)
{
    const QString good = 口令散列("pw", 1000);
    // The parts are scheme, iteration count, salt and hash, so index 2 is the salt and 3 the hash.
    const QStringList parts = good.split('$');
    const QString cases[] = {
        "pw",                                                             // in clear
        "",                                                               //
        "sha256$1000$" + parts[2] + "$" + parts[3],                       // another scheme
        parts[0] + "$0$" + parts[2] + "$" + parts[3],                     // no iterations
        parts[0] + "$99999999999$" + parts[2] + "$" + parts[3],           // beyond any sane cost
        parts[0] + "$1000$$" + parts[3],                                  // no salt
        parts[0] + "$1000$" + parts[2] + "$" + parts[3].left(10),         // short hash
        parts[0] + "$1000$" + parts[2] + "$" + parts[3] + "$extra",       //
        parts[0] + "$1000$" + parts[2] + "$!!" + parts[3].mid(2),         // not Base64
    };
    for (const QString& stored : cases) EXPECT_FALSE(口令相符("pw", stored)) << stored.toStdString();
}
