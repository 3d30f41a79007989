/*
 * Runs one SQL statement against a test's user_data and checks the exit code, the log and the
 * database afterwards. Each parameterised test runs twice, once by calling RunSqlCommand in this
 * process and once by starting the built program, so both ways must behave alike. The fixture
 * gives every test its own folder, where the database, the log and the copied program live side by
 * side. The last test covers only the recognition of the command line.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <optional>
#include <string>

#include "ReportTestSupport.h"
#include "SqlCommand.h"

namespace report {
namespace {

using testing::ReadBytes;
using testing::TestFolder;

const std::string kGoodInsert =
    "INSERT INTO min_stats (exercise_int, exercise_text, timer, full_text, note, is_gtest) "
    "VALUES (0, 'Мельница', '3', 'Порог: 20', NULL, 1)";
const std::string kBadStatement = "INSERT INTO no_such_table VALUES (1)";

// Runs the statement either inside this process or through the installed
// program, started from a copy in the test's own folder.
using SqlRunner = std::function<int(const TestFolder&, const std::optional<std::string>&)>;

int RunInProcess(const TestFolder& folder, const std::optional<std::string>& statement) {
    return RunSqlCommand(folder.Path(), statement);
}

// Returns -1 when the program could not be copied, did not finish or crashed, so such a failure
// cannot pass for exit code 0 or 1.
int RunProgram(const TestFolder& folder, const std::optional<std::string>& statement) {
    const QString program = QString::fromStdString(folder.File("sessreport"));
    // The copy is made once per folder; a second run in the same test uses the one already there.
    if (!QFile::exists(program) && !QFile::copy(QStringLiteral(ORVENA_SESSREPORT), program)) {
        return -1;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copy is not beside the staged libraries.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORVENA_STAGE));
    process.setProcessEnvironment(environment);
    QStringList args{QStringLiteral("-sql")};
    if (statement) {
        args << QString::fromStdString(*statement);
    }
    // The working directory is deliberately not the test's folder, so the program has to find
    // user_data and write its log by its own location.
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, args);
    // The wait also fails when the program never started, and it gives up after 30 seconds.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process.exitCode();
}

struct Runner {
    const char* name;
    SqlRunner run;
};

class SqlCommandTest : public ::testing::TestWithParam<Runner> {
protected:
    std::string Log() const { return ReadBytes(folder_.File(kSqlLogName)); }

    TestFolder folder_;
};

TEST_P(SqlCommandTest, GoodStatementRunsLogsItselfAndExitsWithZero) {
    EXPECT_EQ(GetParam().run(folder_, kGoodInsert), 0);
    // After a success the log holds the bare statement, with no line break or other text added.
    EXPECT_EQ(Log(), kGoodInsert);
    EXPECT_EQ(folder_.RecordCount(), 1);
}

TEST_P(SqlCommandTest, BadStatementLogsErrorThenStatementAndExitsWithOne) {
    EXPECT_EQ(GetParam().run(folder_, kBadStatement), 1);
    const std::string log = Log();
    // A search from the end limited to position 0 matches only a prefix. The log must start with
    // the error and end with a line break and the statement.
    EXPECT_EQ(log.rfind("SQLite::Exception: ", 0), 0u) << log;
    EXPECT_NE(log.find("no such table: no_such_table"), std::string::npos) << log;
    const std::string tail = "\r\n" + kBadStatement;
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

TEST_P(SqlCommandTest, EachRunReplacesTheLog) {
    GetParam().run(folder_, kBadStatement);
    EXPECT_EQ(GetParam().run(folder_, "DELETE FROM min_stats"), 0);
    EXPECT_EQ(Log(), "DELETE FROM min_stats");
}

// The fixture has already created user_data, so it is removed first. The log must still be written
// even though there is no database.
TEST_P(SqlCommandTest, MissingDatabaseFailsWithoutCreatingOne) {
    QFile::remove(QString::fromStdString(folder_.File("user_data")));
    EXPECT_EQ(GetParam().run(folder_, kGoodInsert), 1);
    EXPECT_NE(Log().find(kGoodInsert), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.File("user_data"))));
}

TEST_P(SqlCommandTest, MissingStatementIsAFailure) {
    EXPECT_EQ(GetParam().run(folder_, std::nullopt), 1);
    EXPECT_NE(Log().find("Не задан SQL-запрос"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Runs, SqlCommandTest,
                         ::testing::Values(Runner{"InProcess", RunInProcess},
                                           Runner{"Program", RunProgram}),
                         [](const ::testing::TestParamInfo<Runner>& info) {
                             return info.param.name;
                         });

// The match is case-sensitive and looks at the first argument only. "-sql" alone still selects the
// mode, which is how the missing statement gets reported as a failure.
TEST(SqlCommandLineTest, OnlyAFirstArgumentOfExactlyDashSqlSelectsTheMode) {
    EXPECT_TRUE(IsSqlCommandLine({"-sql", "SELECT 1"}));
    EXPECT_TRUE(IsSqlCommandLine({"-sql"}));
    EXPECT_FALSE(IsSqlCommandLine({}));
    EXPECT_FALSE(IsSqlCommandLine({"-SQL", "SELECT 1"}));
    EXPECT_FALSE(IsSqlCommandLine({"SELECT 1", "-sql"}));
}

}  // namespace
}  // namespace report
