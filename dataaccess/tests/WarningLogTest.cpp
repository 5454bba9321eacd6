#include "core/WarningLog.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace ts;

// The reader's lines are kept up to the bound, across the logs merged into a connection's, and
// the rest counted in one line where they began; the engine's own messages are always kept.
TEST(WarningLog, KeepsTheFirstReaderLinesAndCountsTheRest) {
    WarningLog first;
    for (int i = 1; i <= 60; ++i)
        first.AddReaderLine(QStringLiteral("line %1").arg(i));
    first.Add(QStringLiteral("own 1"));
    WarningLog second;
    for (int i = 61; i <= 130; ++i)
        second.AddReaderLine(QStringLiteral("line %1").arg(i));
    second.AddReaderLinesDropped(1000);
    second.Add(QStringLiteral("own 2"));

    WarningLog connection;
    connection.Append(first);
    connection.Append(second);
    connection.AddReaderLine(QStringLiteral("line 1131"));
    const QStringList lines = connection.Lines();
    ASSERT_EQ(lines.size(), 103);
    EXPECT_EQ(lines[60], "own 1");
    EXPECT_EQ(lines[100], "line 100");
    EXPECT_EQ(lines[101], "… and 1031 more warnings");
    EXPECT_EQ(lines[102], "own 2");
    EXPECT_FALSE(connection.KeepsReaderLines());

    // Kept and read back, e.g. by the cache, the log says the same and goes on counting.
    WarningLog restored = WarningLog::FromSerialized(connection.Serialized());
    EXPECT_EQ(restored.Lines(), lines);
    restored.AddReaderLine(QStringLiteral("line 1132"));
    EXPECT_EQ(restored.Lines()[101], "… and 1032 more warnings");
    EXPECT_TRUE(WarningLog::FromSerialized("not a log").IsEmpty());
}
