#include "page/PageGenerator.h"
#include "platform/Failure.h"
#include "support/Privileges.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct ListView : PageView
{
    QStringList lines{QString()};
    void clear() override { lines.clear(); }
    void appendLine(const QString& line) override { lines << line; }
    QByteArray bytes() const
    {
        QByteArray all;
        for (const QString& line : lines)
            all += line.toUtf8() + '\n';
        return all;
    }
};

// Stands in for the editor: its store copies what the start-up form holds.
struct FormEditor : PageEditor
{
    explicit FormEditor(AppletProject& project) : project(project) {}
    void storeCurrentSlide() override
    {
        stores++;
        if (form)
            form(project);
    }
    bool alignmentSelected() const override { return !project.settings.alignment.isEmpty(); }
    void enableTestTimer() override { timerArmed++; }

    AppletProject& project;
    std::function<void(AppletProject&)> form;
    int stores = 0;
    int timerArmed = 0;
};

class Page : public ::testing::Test
{
protected:
    Page()
    {
        initialiseSlides(project);
        SlideRecord& first = project.slides[1];
        first.frameCount = "10";
        first.frameRate = "30";
        project.workingDirectory = dir.path();
        editor.form = [](AppletProject& p) {
            p.settings.slideRate = "3000";
            p.settings.pageTitle = "Sample ";
        };
    }

    QString generate()
    {
        try {
            generatePage(project, view, editor);
        } catch (const Failure& failure) {
            return failure.message();
        }
        return {};
    }

    TempDir dir;
    AppletProject project;
    ListView view;
    FormEditor editor{project};
};

TEST_F(Page, StartUpPage)
{
    ASSERT_EQ(generate(), "");
    EXPECT_EQ(readBytes(dir.file("Sample .htm")), goldenBytes("startup.htm"));
    EXPECT_EQ(view.bytes(), goldenBytes("startup.view"));
    EXPECT_EQ(view.lines.size(), 19);
    EXPECT_EQ(readBytes(dir.file("Sample .htm")).count("\r\n"), 34);
    EXPECT_EQ(fileNames(dir.path()), QStringList{"Sample .htm"});
    EXPECT_EQ(editor.stores, 1);
}

TEST_F(Page, AlignedThreeSlidesWithEveryKindOfValue)
{
    editor.form = [](AppletProject& p) {
        AppletSettings& s = p.settings;
        s.width = "320";
        s.height = "240";
        s.slideCount = "3";
        s.slideRate = "3000";
        s.link = "http://example.org/?a=1&b=2";
        s.message = "Say \"hi\" <now>";
        s.pageTitle = "Three slides";
        s.alignment = "right";
    };
    project.slides[1].backgroundImage = "sun.gif";
    project.slides[1].param1 = "2";
    project.slides[1].param2 = "3";
    project.slides[1].param3 = "never written";
    SlideRecord& second = project.slides[2];
    second = {"moon.jpg", "5", "1", "0", "16", "1", "2", "3", "4", "5"};
    SlideRecord& third = project.slides[3];
    third = {"star.gif", "7", "100", "5", "10", "9", "9", "9", "9", "9"};
    ASSERT_EQ(generate(), "");
    EXPECT_EQ(readBytes(dir.file("Three slides.htm")), goldenBytes("three-slides-right.htm"));
    EXPECT_EQ(view.bytes(), goldenBytes("three-slides-right.view"));
    EXPECT_EQ(view.lines.first(), "<p align=right>");
    EXPECT_EQ(view.lines.last(), "</p>");
}

TEST_F(Page, ParameterLinesFollowTheEffect)
{
    const std::pair<const char*, int> effects[] = {{"6", 0},  {"7", 0},  {"10", 0}, {"1", 1},
                                                   {"18", 1}, {"12", 2}, {"5", 3},  {"13", 3}};
    for (const auto& [effect, count] : effects) {
        project.slides[1].effect = effect;
        ASSERT_EQ(generate(), "");
        EXPECT_EQ(view.lines.size(), 12 + 5 + count) << effect;
        EXPECT_EQ(view.lines.at(12), QString("<param name=\"1\"            value=\"%1\">")
                                         .arg(QString::number(QString(effect).toInt() + 1)));
        EXPECT_EQ(view.lines.at(view.lines.size() - 2),
                  count == 0 ? QString("<param name=\"4\"            value=\"1\">")
                             : QString("<param name=\"%1\"            value=\"\">").arg(4 + count));
    }
}

TEST_F(Page, ThreeSlidesAreNumberedByTens)
{
    editor.form = [](AppletProject& p) { p.settings.slideCount = "3"; };
    ASSERT_EQ(generate(), "");
    QStringList names;
    for (const QString& line : view.lines.mid(11, 21))
        names << line.section('"', 1, 1);
    EXPECT_EQ(names, QString("0 1 2 3 4 5 6 10 11 12 13 14 15 16 20 21 22 23 24 25 26").split(' '));
}

TEST_F(Page, AllSlidesWithThreeParameters)
{
    editor.form = [](AppletProject& p) {
        p.settings.slideCount = "254";
        p.settings.alignment = "center";
    };
    for (int n = 1; n <= 254; ++n)
        project.slides[n].effect = "5";
    ASSERT_EQ(generate(), "");
    EXPECT_EQ(view.lines.size(), 2046);
    EXPECT_EQ(view.lines.at(view.lines.size() - 3), "<param name=\"2537\"            value=\"\">");
    EXPECT_FALSE(view.lines.contains(QString()));
}

TEST_F(Page, TitlesAreUsedAsTyped)
{
    editor.form = [](AppletProject& p) { p.settings.pageTitle.clear(); };
    ASSERT_EQ(generate(), "");
    EXPECT_TRUE(readBytes(dir.file(".htm")).contains("\r\n<title></title>\r\n"));
    editor.form = [](AppletProject& p) { p.settings.pageTitle = "Fête "; };
    ASSERT_EQ(generate(), "");
    EXPECT_TRUE(readBytes(dir.file("Fête .htm")).contains("<title>F\xc3\xaate </title>"));
}

TEST_F(Page, RepeatedGenerationsAreIdentical)
{
    ASSERT_EQ(generate(), "");
    const QByteArray first = readBytes(dir.file("Sample .htm"));
    const QStringList firstView = view.lines;
    ASSERT_EQ(generate(), "");
    EXPECT_EQ(readBytes(dir.file("Sample .htm")), first);
    EXPECT_EQ(view.lines, firstView);
}

TEST_F(Page, TestPendingArmsTheTimerOnlyWhenComplete)
{
    project.testPending = true;
    editor.form = [](AppletProject& p) { p.settings.slideCount = ""; };
    EXPECT_EQ(generate(), "'' is not a valid integer value");
    EXPECT_TRUE(project.testPending);
    EXPECT_EQ(editor.timerArmed, 0);
    editor.form = [](AppletProject& p) { p.settings.slideCount = "1"; };
    ASSERT_EQ(generate(), "");
    EXPECT_FALSE(project.testPending);
    EXPECT_EQ(editor.timerArmed, 1);
    ASSERT_EQ(generate(), "");
    EXPECT_EQ(editor.timerArmed, 1);
}

class FailedPage : public Page
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(generate(), "");
        goodPage = readBytes(dir.file("Sample .htm"));
    }
    void expectPreviousPageKept()
    {
        EXPECT_EQ(readBytes(dir.file("Sample .htm")), goodPage);
        EXPECT_EQ(fileNames(dir.path()), QStringList{"Sample .htm"});
    }
    QByteArray goodPage;
};

TEST_F(FailedPage, SlideCountNotAnInteger)
{
    editor.form = [](AppletProject& p) { p.settings.slideCount = " "; };
    EXPECT_EQ(generate(), "' ' is not a valid integer value");
    EXPECT_EQ(view.lines.size(), 11);
    EXPECT_EQ(view.lines.last(), "<param name=\"message\"       value=\"\">");
    expectPreviousPageKept();
}

TEST_F(FailedPage, FrameCountNotAnInteger)
{
    editor.form = [](AppletProject& p) {
        p.settings.slideCount = "3";
        p.slides[2].frameCount = "";
    };
    EXPECT_EQ(generate(), "'' is not a valid integer value");
    EXPECT_EQ(view.lines.size(), 11 + 7);
    EXPECT_EQ(view.lines.last(), "<param name=\"6\"            value=\"\">");
    expectPreviousPageKept();
}

TEST_F(FailedPage, WorkingDirectoryMissingOrAFile)
{
    const QString good = project.workingDirectory;
    project.workingDirectory = dir.file("gone");
    EXPECT_EQ(generate(), "Invalid filename");
    EXPECT_TRUE(view.lines.isEmpty());
    project.workingDirectory = dir.file("Sample .htm");
    EXPECT_EQ(generate(), "Invalid filename");
    project.workingDirectory = good;
    expectPreviousPageKept();
}

TEST_F(FailedPage, NoWorkingDirectoryYet)
{
    project.workingDirectory.clear();
    EXPECT_EQ(generate(), "Invalid filename");
    EXPECT_TRUE(view.lines.isEmpty());
    EXPECT_FALSE(QFile::exists("/Sample .htm"));
    project.workingDirectory = dir.path();
    expectPreviousPageKept();
}

TEST_F(FailedPage, RefusedAccess)
{
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        FileModesEnforced modes;
        EXPECT_EQ(generate(), "File access denied");
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectPreviousPageKept();
}

TEST(PageOnFullDisk, KeepsPreviousPage)
{
    TempDir dir;
    TinyFilesystem disk(dir.path(), 8);
    if (!disk.mounted())
        GTEST_SKIP() << "no private mount namespace here";
    AppletProject project;
    initialiseSlides(project);
    project.workingDirectory = dir.path();
    ListView view;
    FormEditor editor(project);
    generatePage(project, view, editor);
    const QByteArray good = readBytes(dir.file(".htm"));
    editor.form = [](AppletProject& p) {
        p.settings.slideCount = "254";
        p.settings.message = QString(4000, 'm');
    };
    try {
        generatePage(project, view, editor);
        FAIL() << "the page fitted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), "Disk full");
    }
    EXPECT_EQ(view.lines.size(), 11 + 254 * 7 + 1);
    EXPECT_EQ(readBytes(dir.file(".htm")), good);
    EXPECT_EQ(fileNames(dir.path()), QStringList{".htm"});
}

} // namespace
