// SPDX-License-Identifier: GPL-3.0-or-later
// The slide operations as rearrangements of all 255 records, done and
// undone as the editor does them, with edits between; the images dropped onto
// the slides, an image copied in as Browse does, and the list of recent pages.
#include "support/TempDir.h"

#include "page/Deployment.h"
#include "project/SlideOperations.h"
#include "system/RecentPages.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <random>
#include <sys/stat.h>

// Checks the slide operations by whole tables: an operation gives an optional rearrangement, which
// is wrapped in a change, done on a table of marked records, compared with an expected table and
// undone again. The expected tables are written as short layout strings for the single operations
// and image drops, while a seeded random run compares the table with a model that follows each
// slide by identity. The remaining tests copy pictures between temporary directories and exercise
// the list of recent pages on settings files in another one. That directory has to be named in the
// environment before the first settings file is opened.
Q_DECLARE_METATYPE(std::optional<SlideRearrangement>)

namespace {

// Record n of the marked table: every field tells which record it was.
SlideRecord marked(int n)
{
    // The prefixes differ from field to field, so a value that lands in the wrong field of the
    // right record shows up too.
    const QString m = QString::number(n);
    return {"image" + m, "e" + m, "f" + m,
            "r" + m,     "c" + m, {"p1-" + m, "p2-" + m, "p3-" + m, "p4-" + m, "p5-" + m}};
}

SlideTable markedTable()
{
    SlideTable slides;
    for (int n = 1; n <= SlideTable::Size; ++n)
        slides[n] = marked(n);
    return slides;
}

// The records of a table written as "1-2 new 3-254": the old records by
// number and range, "new" for a new slide.
QList<int> recordsOf(const QString& layout)
{
    QList<int> records;
    for (const QString& part : layout.split(' ', Qt::SkipEmptyParts)) {
        // 0 can stand for a new slide because the marked records count from 1.
        if (part == "new") {
            records << 0;
            continue;
        }
        // A part without a dash splits into one piece, so first and last are the same: "2" gives
        // the single record 2, while "3-254" gives 252 records.
        const QStringList ends = part.split('-');
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
            records << n;
    }
    return records;
}

SlideTable tableOf(const QString& layout)
{
    const QList<int> records = recordsOf(layout);
    // A layout has to account for all 255 places: "1 new 2-254" is 1 + 1 + 253. A miscounted one
    // is a mistake in the test data, so it ends the program here instead of reading past the list
    // below.
    if (records.size() != SlideTable::Size)
        qFatal("layout of %d records: %s", int(records.size()), qPrintable(layout));
    SlideTable slides;
    for (int n = 1; n <= SlideTable::Size; ++n)
        slides[n] = records[n - 1] == 0 ? newSlide() : marked(records[n - 1]);
    return slides;
}

// The first record that differs, for a readable failure.
QString firstDifference(const SlideTable& actual, const SlideTable& expected)
{
    // Whole records are compared, but the message quotes image and effect only; a record that
    // differs in another field alone is reported with the same pair on both sides. An empty string
    // means that the tables are equal.
    for (int n = 1; n <= SlideTable::Size; ++n) {
        if (!(actual[n] == expected[n]))
            return QString("record %1 holds %2/%3, expected %4/%5")
                .arg(n)
                .arg(actual[n].backgroundImage, actual[n].effect, expected[n].backgroundImage,
                     expected[n].effect);
    }
    return {};
}

using Operation = std::function<std::optional<SlideRearrangement>()>;

} // namespace

// Lets a data row carry an operation as a call still to be made, since test columns hold their
// values as metatypes. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class SlidesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Points the settings at the temporary directory, so that the tests below find the files
    // through config.file() and the user's own settings stay out of it.
    void initTestCase()
    {
        // Before the first settings file is opened: Qt keeps the folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }

    // The layouts get their "new" records from newSlide() itself, so only this test pins down what
    // a new slide contains.
    void newSlideValues()
    {
        const SlideRecord slide = newSlide();
        QCOMPARE(slide.effect, "0");
        QCOMPARE(slide.frameCount, "10");
        QCOMPARE(slide.frameRate, "30");
        QCOMPARE(slide.colour, "1");
        QVERIFY(slide.backgroundImage.isEmpty());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(slide.param(k).isEmpty());
    }

    void operations_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("records");
        QTest::addColumn<int>("slideCount");
        QTest::addColumn<int>("current");
        // Taking an Operation parameter turns each lambda into the column's type; a bare lambda
        // streamed into the row would not match it.
        const auto row = [](const char* name, Operation operation, const char* records,
                            int slideCount, int current) {
            QTest::newRow(name) << operation << QString(records) << slideCount << current;
        };
        // The arguments are the slide count and the current slide. The new slide takes place 2,
        // records 2 to 254 move up to places 3 to 255, and record 255 falls off the end.
        row(
            "insert into 1", [] { return insertSlide(1, 1); }, "1 new 2-254", 2, 2);
        row(
            "insert after 2 of 3", [] { return insertSlide(3, 2); }, "1-2 new 3-254", 4, 3);
        row(
            "insert after the last of 3, hidden records move up", [] { return insertSlide(3, 3); },
            "1-3 new 4-254", 4, 4);
        // 254 is the highest count an insertion can reach; starting from 254 it is refused, as the
        // refusals below show.
        row(
            "insert up to 254", [] { return insertSlide(253, 1); }, "1 new 2-254", 254, 2);
        row(
            "insert after 253 of 253", [] { return insertSlide(253, 253); }, "1-253 new 254", 254,
            254);
        row(
            "duplicate 1", [] { return duplicateSlide(1, 1); }, "1 1 2-254", 2, 2);
        row(
            "duplicate 2 of 3", [] { return duplicateSlide(3, 2); }, "1-2 2 3-254", 4, 3);
        row(
            "duplicate 3 of 3", [] { return duplicateSlide(3, 3); }, "1-3 3 4-254", 4, 4);
        row(
            "duplicate 200 of 253", [] { return duplicateSlide(253, 200); }, "1-200 200 201-254",
            254, 201);
        // A deletion moves every later record down by one and fills place 255 with a new slide.
        // The current place stays the same unless it would lie past the new count, as when 3 of 3
        // is deleted.
        row(
            "delete 1 of 3", [] { return deleteSlide(3, 1); }, "2-255 new", 2, 1);
        row(
            "delete 2 of 3", [] { return deleteSlide(3, 2); }, "1 3-255 new", 2, 2);
        row(
            "delete the last of 3, hidden records move down", [] { return deleteSlide(3, 3); },
            "1-2 4-255 new", 2, 2);
        row(
            "delete 1 of 254", [] { return deleteSlide(254, 1); }, "2-255 new", 253, 1);
        row(
            "delete 254 of 254", [] { return deleteSlide(254, 254); }, "1-253 255 new", 253, 253);
        row(
            "delete 1 of 2", [] { return deleteSlide(2, 1); }, "2-255 new", 1, 1);
        // Only the records between the two places shift, here 2 and 3 down by one; the hidden ones
        // from 4 on stay, and the current slide follows the one moved.
        row(
            "move 1 later to 3", [] { return moveSlide(3, 1, 3); }, "2-3 1 4-255", 3, 3);
        row(
            "move 3 earlier to 1", [] { return moveSlide(3, 3, 1); }, "3 1-2 4-255", 3, 1);
        row(
            "move 2 later by one", [] { return moveSlide(3, 2, 3); }, "1 3 2 4-255", 3, 3);
        row(
            "move 254 to 1", [] { return moveSlide(254, 254, 1); }, "254 1-253 255", 254, 1);
        row(
            "move 1 to 254", [] { return moveSlide(254, 1, 254); }, "2-254 1 255", 254, 254);
    }

    void operations()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, records);
        const std::optional<SlideRearrangement> arrangement = operation();
        QVERIFY(arrangement);
        SlideTable slides = markedTable();
        // The change has to carry what the table loses: after an insertion record 255 is nowhere
        // in the table, yet the undo below must bring it back.
        SlideTableChange change{*arrangement};
        doChange(change, slides);
        const QString difference = firstDifference(slides, tableOf(records));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // QTEST compares with the named column of the current row, so the expected value needs no
        // QFETCH.
        QTEST(arrangement->slideCount, "slideCount");
        QTEST(arrangement->currentSlide, "current");
        undoChange(change, slides);
        const QString undone = firstDifference(slides, markedTable());
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    // Each row breaks one rule: an insertion or duplicate needs a count below 254, a deletion must
    // leave a slide, a move must change the place, both its places must lie within the count, and
    // a count above 254 is not accepted at all.
    void refusals_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("insert at 254") << Operation([] { return insertSlide(254, 3); });
        QTest::newRow("duplicate at 254") << Operation([] { return duplicateSlide(254, 254); });
        QTest::newRow("delete the only slide") << Operation([] { return deleteSlide(1, 1); });
        QTest::newRow("move onto itself") << Operation([] { return moveSlide(3, 2, 2); });
        QTest::newRow("move past the count") << Operation([] { return moveSlide(3, 2, 4); });
        QTest::newRow("move from a hidden slide") << Operation([] { return moveSlide(3, 4, 1); });
        QTest::newRow("move from slide 0") << Operation([] { return moveSlide(3, 0, 1); });
        QTest::newRow("insert after a hidden slide") << Operation([] { return insertSlide(3, 4); });
        QTest::newRow("delete a hidden slide") << Operation([] { return deleteSlide(3, 4); });
        QTest::newRow("count above 254") << Operation([] { return deleteSlide(255, 1); });
    }

    void refusals()
    {
        QFETCH(Operation, operation);
        // An empty optional is the refusal, so there is no change to do and no table is needed.
        QVERIFY(!operation());
    }

    // Lowering the count and raising it again shows the same hidden slides
    // after an operation moved them.
    void hiddenSlidesComeBack()
    {
        SlideTable slides = markedTable();
        SlideTableChange insert{*insertSlide(3, 1)};
        doChange(insert, slides); // 1 new 2 3 | 4 ...
        // The insertion raised the count to 4, so place 4 holds record 3, the last slide in use;
        // deleting it pulls the hidden records back down to their old places.
        SlideTableChange remove{*deleteSlide(4, 4)};
        doChange(remove, slides); // 1 new 2 | 4 ...
        QCOMPARE(slides[4], marked(4));
        QCOMPARE(slides[5], marked(5));
        QCOMPARE(slides[254], marked(254));
        // Record 255 was pushed off the end by the insertion, and the deletion filled the place
        // with a new slide; hidden slides come back except for one lost this way.
        QCOMPARE(slides[255], newSlide());
    }

    // "placed" lists place:name pairs in the finished arrangement, and "records" gives the table
    // before those images are set.
    void drops_data()
    {
        QTest::addColumn<int>("slideCount");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("currentHasImage");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<QString>("records");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<int>("leftOut");
        const auto row = [](const char* name, int count, int current, bool hasImage, int dropped,
                            const char* placed, const char* records, int countAfter,
                            int currentAfter, int leftOut) {
            QTest::newRow(name) << count << current << hasImage << dropped << QString(placed)
                                << QString(records) << countAfter << currentAfter << leftOut;
        };
        // The current slide 2 has no image and takes the first one; the other two get new slides
        // at 3 and 4. The count goes from 3 to 5, and the last slide filled becomes current.
        row("three onto a slide without image", 3, 2, false, 3, "2:a 3:b 4:c", "1-2 new new 3-253",
            5, 4, 0);
        row("two after a slide with image", 3, 2, true, 2, "3:a 4:b", "1-2 new new 3-253", 5, 4, 0);
        row("one onto a slide without image", 1, 1, false, 1, "1:a", "1-255", 1, 1, 0);
        row("one after the only slide", 1, 1, true, 1, "2:a", "1 new 2-254", 2, 2, 0);
        // Slide 100 takes a, and only two slides can be added before the count reaches 254, so b
        // and c find a place and d is left out.
        row("four onto 252 slides, one left out", 252, 100, false, 4, "100:a 101:b 102:c",
            "1-100 new new 101-253", 254, 102, 1);
        row("two onto the last place", 253, 253, true, 2, "254:a", "1-253 new 254", 254, 254, 1);
        row("three onto 254 slides, the current without image", 254, 5, false, 3, "5:a", "1-255",
            254, 5, 2);
        // With no room for a new slide and an image already on the current one, nothing is placed
        // and the arrangement leaves the table as it was.
        row("two onto 254 slides with images", 254, 254, true, 2, "", "1-255", 254, 254, 2);
        row("nothing dropped", 3, 2, false, 0, "", "1-255", 3, 2, 0);
    }

    void drops()
    {
        QFETCH(int, slideCount);
        QFETCH(int, current);
        QFETCH(bool, currentHasImage);
        QFETCH(int, dropped);
        QFETCH(QString, placed);
        QFETCH(QString, records);

        SlideTable slides = markedTable();
        // Each marked record has an image, so a slide without one has to be made by hand.
        if (!currentHasImage)
            slides[current].backgroundImage.clear();
        const QStringList names = QStringList{"a", "b", "c", "d"}.mid(0, dropped);
        const ImageDrop drop = planImageDrop(slides, slideCount, current, names);

        QStringList images;
        for (const auto& [slide, name] : drop.images)
            images << QString("%1:%2").arg(slide).arg(name);
        QCOMPARE(images.join(' '), placed);
        QTEST(drop.arrangement.slideCount, "countAfter");
        QTEST(drop.arrangement.currentSlide, "currentAfter");
        QTEST(drop.leftOut, "leftOut");

        SlideTable expected = tableOf(records);
        // The current slide keeps its place in every row, as new slides come after it, so the same
        // index is right in the expected table. Clearing must come before the images are set, or
        // it would wipe the one dropped onto this slide.
        if (!currentHasImage)
            expected[current].backgroundImage.clear();
        for (const auto& [slide, name] : drop.images)
            expected[slide].backgroundImage = name;
        // The undo is compared with this copy and not with markedTable(), because the current
        // image may have been cleared above.
        const SlideTable before = slides;
        SlideTableChange change{drop.arrangement, drop.images};
        doChange(change, slides);
        const QString difference = firstDifference(slides, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        undoChange(change, slides);
        const QString undone = firstDifference(slides, before);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    // Thousands of operations, undos and redos with edits between, against a
    // model in which every slide keeps its own record: an undo puts each
    // slide back in its old place with its edits, and a copy or a new slide
    // goes away. Seeds are printed on failure.
    void operationsUndoneWithEditsBetween()
    {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            runAgainstTheModel(seed, 500);
            // QFAIL inside runAgainstTheModel() only returns from that function, so the failure
            // has to be asked for here to stop at the seed that caused it.
            if (QTest::currentTestFailed()) {
                qWarning("seed %u", seed);
                return;
            }
        }
    }

    void importImageCopiesAsBrowse()
    {
        TempDir pictures, working;
        // Both pictures have the same name but different bytes, so the name is taken without the
        // picture being there already.
        writeBytes(pictures.file("sunset.jpg"), "picture bytes");
        writeBytes(working.file("sunset.jpg"), "older picture");
        Folders project;
        project.workingDirectory = working.path();

        // The older picture of the name stays; the copy takes a free name.
        QCOMPARE(importImage(project, pictures.file("sunset.jpg")), "sunset (2).jpg");
        QCOMPARE(readBytes(working.file("sunset (2).jpg")), "picture bytes");
        QCOMPARE(readBytes(working.file("sunset.jpg")), "older picture");
        // The same picture again, or one already in the working directory, is not copied.
        QCOMPARE(importImage(project, pictures.file("sunset.jpg")), "sunset (2).jpg");
        QCOMPARE(importImage(project, working.file("sunset.jpg")), "sunset.jpg");
        // Two files after three imports show that the later two calls copied nothing.
        QCOMPARE(fileNames(working.path()), QStringList({"sunset (2).jpg", "sunset.jpg"}));
    }

    void importImageWithoutWorkingDirectory()
    {
        TempDir pictures;
        // The temporary directory's own name makes this one unlikely to exist in the root
        // directory already, which the check below relies on.
        const QString name = "quarnel-import-" + QFileInfo(pictures.path()).fileName() + ".png";
        writeBytes(pictures.file(name), "picture bytes");
        Folders project;
        QCOMPARE(importImage(project, pictures.file(name)), name);
        // An empty working directory joined with a separator would name the root directory, so no
        // copy may turn up there.
        QVERIFY(!QFileInfo::exists(QDir::separator() + name));
        QCOMPARE(fileNames(pictures.path()), QStringList{name});
    }

    void recentPages()
    {
        RecentPages recent("org.example.test.Recent");
        for (int n = 1; n <= 10; ++n)
            recent.add(config.file(QString("page%1.htm").arg(n)));
        QStringList expected;
        // The list is newest first and holds eight pages: of ten added, 10 down to 3 remain and
        // the two oldest are gone.
        for (int n = 10; n >= 3; --n)
            expected << config.file(QString("page%1.htm").arg(n));
        QCOMPARE(recent.pages(), expected);
        QVERIFY(QFileInfo::exists(config.file("org.example.test.Recent.conf")));

        // Opening a listed page again puts it first, once.
        recent.add(config.file("page5.htm"));
        expected.removeAll(config.file("page5.htm"));
        expected.prepend(config.file("page5.htm"));
        // A second object of the same name reads the stored list, which shows that add() has
        // written it and not just changed its own copy.
        QCOMPARE(RecentPages("org.example.test.Recent").pages(), expected);

        recent.remove(config.file("page8.htm"));
        expected.removeAll(config.file("page8.htm"));
        QCOMPARE(recent.pages(), expected);

        recent.clear();
        QVERIFY(recent.pages().isEmpty());
        // Another name means another settings file, so its list starts out empty.
        QVERIFY(RecentPages("org.example.test.Other").pages().isEmpty());
    }

    void recentPagesAreAbsolute()
    {
        RecentPages recent("org.example.test.Absolute");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(config.path()));
        recent.add("My page.htm");
        recent.add("./My page.htm");
        // Going back before the comparison keeps a failure from leaving later tests in the wrong
        // directory. It also shows that the path was resolved when it was added, not when it is
        // read.
        QDir::setCurrent(before);
        QCOMPARE(recent.pages(), QStringList{config.file("My page.htm")});
        recent.remove(config.file("My page.htm"));
        QVERIFY(recent.pages().isEmpty());
    }

    // An entry no path can be long enough for is dropped as the list is
    // read, and is gone once the list is written again.
    void recentEntriesLongerThanAPathAreDropped()
    {
        const QString file = config.file("org.example.test.Long.conf");
        // The slash and PATH_MAX - 2 letters make PATH_MAX - 1 characters, the longest path that
        // fits in PATH_MAX with its closing null. One more character, as in the next entry, is too
        // long.
        const QString longest = "/" + QString(PATH_MAX - 2, 'p');
        const QStringList stored = {config.file("kept.htm"), longest + "x",
                                    "/" + QString(1024 * 1024, 'q'), longest};
        // The temporary QSettings writes its file as it is destroyed at the end of this statement,
        // so the list created next finds the entries.
        QSettings(file, QSettings::IniFormat).setValue("recentPages", stored);
        RecentPages recent("org.example.test.Long");
        QCOMPARE(recent.pages(), QStringList({config.file("kept.htm"), longest}));
        recent.add(config.file("new.htm"));
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("recentPages").toStringList(),
                 QStringList({config.file("new.htm"), config.file("kept.htm"), longest}));
        // The entry of a megabyte would still be in the file if the dropped entries were only
        // hidden from pages() and not left out when writing.
        QVERIFY(QFileInfo(file).size() < 2 * PATH_MAX);
    }

    // A settings file linked to a regular file elsewhere is used through the
    // link, which stays.
    void recentPagesThroughALink()
    {
        TempDir elsewhere;
        const QString file = config.file("org.example.test.Linked.conf");
        writeBytes(elsewhere.file("kept.conf"), "");
        QVERIFY(QFile::link(elsewhere.file("kept.conf"), file));
        RecentPages recent("org.example.test.Linked");
        QCOMPARE(recent.refusal(), QString());
        recent.add(config.file("page.htm"));
        QCOMPARE(RecentPages("org.example.test.Linked").pages(),
                 QStringList{config.file("page.htm")});
        // Saving by putting a new file in place of the old one would turn the link into a regular
        // file; the link must remain and the text must arrive in its target.
        QVERIFY(QFileInfo(file).isSymLink());
        QVERIFY(readBytes(elsewhere.file("kept.conf")).contains("page.htm"));
    }

    void recentPagesRefuseAPipe()
    {
        const QString file = config.file("org.example.test.Pipe.conf");
        // Opening a pipe for reading normally waits until somebody writes to it, so a list that
        // opened it without looking at its kind could hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        RecentPages recent("org.example.test.Pipe");
        QCOMPARE(recent.refusal(), "The settings file " + file +
                                       " is not a regular file, so neither the list of recent "
                                       "pages nor the choice of the browser player is kept");
        QVERIFY(recent.pages().isEmpty());
        recent.add(config.file("page.htm"));
        recent.clear();
        // Neither add() nor clear() may replace the pipe with a regular file: the path still
        // exists and is still no regular file.
        QVERIFY(!QFileInfo(file).isFile() && QFileInfo::exists(file));
    }

private:
    // A slide table as the model sees it: each slide an identity with its
    // own record, and the identities in their places.
    struct Model
    {
        // Records are never erased, even when their slide leaves the order, so an undo or redo can
        // bring an identity back.
        std::map<int, SlideRecord> records;
        // The identity at each place; index 0 is unused, as places count from 1.
        std::array<int, SlideTable::Size + 1> order{};
        // Starts at 1, which leaves 0 free to mean "no original" in madeFrom.
        int nextIdentity = 1;

        int make(const SlideRecord& record)
        {
            records[nextIdentity] = record;
            return nextIdentity++;
        }
        SlideRecord& at(int place) { return records.at(order[std::size_t(place)]); }
    };

    // One operation as the model keeps it.
    struct ModelStep
    {
        std::array<int, SlideTable::Size + 1> before{}, after{};
        std::map<int, int> madeFrom; // a copy's identity: its original's, 0 for a new slide
        QList<std::pair<int, QString>> images;
        // Keyed by identity and not by place, so an image finds its slide again whatever the order
        // is at that moment.
        std::map<int, QString> imagesBefore;
    };

    // The places belong to the finished arrangement, so the model's order must already be the new
    // one.
    static void placeImages(Model& model, ModelStep& step)
    {
        // Collected anew on each redo, since the slides may have been edited while the step was
        // undone.
        step.imagesBefore.clear();
        for (const auto& [place, name] : step.images) {
            SlideRecord& record = model.at(place);
            step.imagesBefore[model.order[std::size_t(place)]] = record.backgroundImage;
            record.backgroundImage = name;
        }
    }

    // Follows the arrangement place by place: a plain source keeps its identity, while a copy or a
    // new slide gets one of its own. After duplicating slide 2, places 2 and 3 show the same
    // record but are two slides that can be edited apart.
    static ModelStep modelDoes(Model& model, const SlideTableChange& change)
    {
        ModelStep step;
        step.before = model.order;
        step.images = change.images;
        for (int n = 1; n <= SlideTable::Size; ++n) {
            const int source = change.arrangement.source[std::size_t(n)];
            // Read from the saved order, because the loop overwrites the model's. When a slide is
            // inserted after 1, place 2 has its new identity before place 3 asks what stood at
            // place 2.
            const int original = source > 0 ? step.before[std::size_t(source)] : 0;
            int& identity = model.order[std::size_t(n)];
            if (source > 0 && !change.arrangement.copy[std::size_t(n)]) {
                identity = original;
                continue;
            }
            identity = model.make(source > 0 ? model.records.at(original) : newSlide());
            step.madeFrom[identity] = original;
        }
        step.after = model.order;
        placeImages(model, step);
        return step;
    }

    static void modelUndoes(Model& model, const ModelStep& step)
    {
        // Puts back the image from before the drop, even over a later edit of it; edits of the
        // slide's other fields stay.
        for (const auto& [identity, name] : step.imagesBefore)
            model.records.at(identity).backgroundImage = name;
        // Restoring the order is enough for the rest: deleted slides return with their records,
        // and copies and new slides drop out.
        model.order = step.before;
    }

    static void modelRedoes(Model& model, ModelStep& step)
    {
        // Copies are made again from the original as it is now, with edits made since the undo.
        // They keep their first identities, because later steps in the history refer to them. This
        // comes before the images, which are set on the fresh records.
        for (const auto& [identity, original] : step.madeFrom)
            model.records[identity] = original > 0 ? model.records.at(original) : newSlide();
        model.order = step.after;
        placeImages(model, step);
    }

    void runAgainstTheModel(unsigned seed, int steps)
    {
        std::mt19937 random(seed);
        // Gives 0 to n - 1 and needs n of at least 1; the slide count meets that, as deleting the
        // only slide is refused.
        const auto below = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        SlideTable slides = markedTable();
        Model model;
        for (int n = 1; n <= SlideTable::Size; ++n)
            model.order[std::size_t(n)] = model.make(marked(n));
        int count = 5;
        struct Done
        {
            SlideTableChange change;
            ModelStep step;
        };
        std::vector<Done> history;
        std::size_t done = 0; // the steps in history that are done, as an undo stack's index
        for (int i = 0; i < steps; ++i) {
            const int current = 1 + below(count);
            const int choice = below(9);
            std::optional<SlideTableChange> change;
            if (choice == 0 && done > 0) {
                // The step stays in the history past the index, ready for a redo.
                Done& last = history[--done];
                undoChange(last.change, slides);
                modelUndoes(model, last.step);
                count = last.change.countBefore;
            } else if (choice == 1 && done < history.size()) {
                Done& next = history[done++];
                doChange(next.change, slides);
                modelRedoes(model, next.step);
                count = next.change.arrangement.slideCount;
            } else if (choice == 2) {
                // An edit of a slide in use, image or effect.
                const int place = 1 + below(count);
                const QString text = QString("edit %1").arg(i);
                // One member pointer serves table and model, so both get the same edit. Edits are
                // not steps of the history and do not cut off a pending redo.
                QString SlideRecord::*field =
                    below(2) ? &SlideRecord::backgroundImage : &SlideRecord::effect;
                slides[place].*field = text;
                model.at(place).*field = text;
            } else {
                std::optional<SlideRearrangement> arrangement;
                QList<std::pair<int, QString>> images;
                switch (choice) {
                case 3:
                    arrangement = insertSlide(count, current);
                    break;
                case 4:
                case 5:
                    arrangement = duplicateSlide(count, current);
                    break;
                case 6:
                    arrangement = deleteSlide(count, current);
                    break;
                case 7:
                    // The target may be the current slide itself; the move is then refused and the
                    // table must stay as it is.
                    arrangement = moveSlide(count, current, 1 + below(count));
                    break;
                // Also reached by choices 0 and 1 when there is nothing to undo or redo.
                default: {
                    QStringList names;
                    // Drops 0 to 3 images; with none, the step still enters the history with an
                    // arrangement that moves nothing. Step and number in the name keep the images
                    // of a run apart.
                    for (int k = below(4); k > 0; --k)
                        names << QString("drop %1-%2").arg(i).arg(k);
                    const ImageDrop drop = planImageDrop(slides, count, current, names);
                    arrangement = drop.arrangement;
                    images = drop.images;
                }
                }
                if (arrangement) {
                    Done step{SlideTableChange{*arrangement, images}, {}};
                    // Filled in here, as the undo branch above takes its count from the change.
                    step.change.countBefore = count;
                    step.change.currentBefore = current;
                    doChange(step.change, slides);
                    step.step = modelDoes(model, step.change);
                    // A new operation discards the steps that were undone, as they no longer fit
                    // the table.
                    history.resize(done);
                    history.push_back(std::move(step));
                    ++done;
                    count = arrangement->slideCount;
                }
            }
            // Compares hidden records as well, and after refused operations too, so a fault shows
            // at the step that caused it.
            for (int n = 1; n <= SlideTable::Size; ++n) {
                if (!(slides[n] == model.at(n))) {
                    QFAIL(qPrintable(QString("step %1: record %2 holds %3/%4, the model %5/%6")
                                         .arg(i)
                                         .arg(n)
                                         .arg(slides[n].backgroundImage, slides[n].effect,
                                              model.at(n).backgroundImage, model.at(n).effect)));
                }
            }
        }
    }

    // Shared by all the tests, so each one about recent pages uses settings names of its own.
    TempDir config;
};

// Creates a QCoreApplication only, so the tests run without a display and must not use widgets.
QTEST_GUILESS_MAIN(SlidesTest)
#include "test_slides.moc"
