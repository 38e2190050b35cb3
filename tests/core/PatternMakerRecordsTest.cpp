// Pattern Maker extra records (knots, lines, beads, the end record) and the
// specialty stitches of generation 5: definitions, placements and the tally.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PatternMakerTest.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pmwriter;

using PatternMakerRecords = PatternMakerTest;

// The matrix that leaves a placed stitch unturned. Its four numbers a, b, c, d map (x, y) to (ax +
// cy, bx + dy), as the quarter turn in PiecesAreDrawnAtThePlacement shows.
constexpr std::array<int, 4> Identity{1, 0, 0, 1};

TEST_F(PatternMakerRecords, GenerationThreeDoublesLineEndsButNotKnots) {
    for (int version : {V306, V407}) {
        PmExtras extras(GenerationOf(version));
        extras.Line(0, 0, 3, 4, 0).Knot(3, 4, 0).Bead(5, 6, 0).End();
        ASSERT_TRUE(ReadBytes(ChartFile(SampleChart(version), extras))) << version;
        // Line ends are doubled in generation 3 only: (3, 4) becomes (6, 8) in 3.06 and stays in
        // 4.07. Knots and beads have the same expected position in both.
        const int s = version == V306 ? 2 : 1;
        EXPECT_TRUE(LineIs(1, 0, 0, 3 * s, 4 * s));
        EXPECT_EQ(Pattern.Knots[1].X, 3);
        EXPECT_EQ(Pattern.Knots[1].Y, 4);
        EXPECT_EQ(Pattern.Beads[1].X, 5);
    }
    PmExtras far(3);
    // These are the last values whose double still fits 16 signed bits: 16383 gives 32766 and
    // -16384 gives -32768. One more, 16384, would give 32768, and the read has to fail instead of
    // wrapping round.
    far.Line(0, 0, 16383, -16384, 0);
    ASSERT_TRUE(ReadBytes(ChartFile(SampleChart(V308), far)));
    EXPECT_TRUE(LineIs(1, 0, 0, 32766, -32768));
    PmExtras tooFar(3);
    tooFar.Line(0, 0, 16384, 0, 0);
    EXPECT_FALSE(ReadBytes(ChartFile(SampleChart(V308), tooFar)));
}

TEST_F(PatternMakerRecords, ReadingStopsAtAnEndRecordAnUnknownTypeOrTheCount) {
    // Type 3 is the end record, while 7 and 0 stand for types the reader doesn't know. All three
    // stop the reading without an error, so the second knot is never added.
    for (int end : {3, 7, 0}) {
        PmExtras extras(4);
        extras.Knot(1, 1, 0).End(end).Knot(2, 2, 0);
        ASSERT_TRUE(ReadBytes(ChartFile(SampleChart(V411), extras))) << end;
        EXPECT_EQ(Pattern.KnotCount, 1) << end;
    }
    PmChart c = SampleChart(V515);
    PmExtras two(5);
    // No end record follows the two knots, so only the count of 1 can stop the reading before the
    // second.
    two.Knot(1, 1, 0).Knot(2, 2, 0);
    c.Extras = two.Bytes;
    c.ExtraCount = 1;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Pattern.KnotCount, 1);
    // A negative count reads none.
    c.ExtraCount = -1;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Pattern.KnotCount, 0);
    // A file that ends before the count is reached and without an end record.
    c.ExtraCount = 50;
    EXPECT_FALSE(ReadChart(c));

    // A count 100 above the records, which end in their end record.
    for (int version : {V306, V411, V516}) {
        // The count is only an upper limit. The end record stops the reading first, so the 100
        // records that don't exist are not asked for.
        PmChart sample = SampleChart(version);
        sample.ExtraCount += 100;
        ASSERT_TRUE(ReadChart(sample)) << version;
        EXPECT_EQ(Pattern.KnotCount, 1);
        EXPECT_EQ(Pattern.BeadCount, 1);
        EXPECT_EQ(Pattern.BackstitchCount, version == V516 ? 2 + 6 : 2) << version;
    }
}

TEST_F(PatternMakerRecords, ColoursOfKnotsLinesAndBeads) {
    struct Case {
        const char* What;
        void (*Add)(PmExtras&);
        bool Reads;
    };
    // A stored colour is one less than its palette entry, and the entry must lie in 0 to 255. So
    // -1 gives entry 0 and 254 gives entry 255, while 255 and -2 would give 256 and -1 and fail.
    const Case cases[] = {
        {"a knot of colour word -1", [](PmExtras& e) { e.Knot(0, 0, -1); }, true},
        {"a knot of colour word 255", [](PmExtras& e) { e.Knot(0, 0, 255); }, false},
        {"a line of colour word 254", [](PmExtras& e) { e.Line(0, 0, 1, 1, 254, 5); }, true},
        {"a line of colour word -2", [](PmExtras& e) { e.Line(0, 0, 1, 1, -2); }, false},
        {"a bead of colour byte 255", [](PmExtras& e) { e.Bead(0, 0, 255); }, false},
        {"a bead of colour byte 254", [](PmExtras& e) { e.Bead(0, 0, 254); }, true},
    };
    for (const Case& k : cases) {
        PmExtras extras(4);
        k.Add(extras);
        extras.End();
        EXPECT_EQ(static_cast<bool>(ReadBytes(ChartFile(SampleChart(V412), extras))), k.Reads) << k.What;
    }
    // These two checks look at the model left by the last row of the table, the bead of colour
    // byte 254. A row added after it would change what they see.
    EXPECT_EQ(Pattern.Beads[1].Colour, 255);
    EXPECT_EQ(Pattern.Palette[255].Usage, UsageBeads);
}

// The generation 5 sample chart with these definitions and extra records.
std::string SpecialtyFile(std::vector<PmDefinition> definitions, const PmExtras& extras, int version = V516) {
    PmChart c = SampleChart(version);
    c.Definitions = std::move(definitions);
    return ChartFile(c, extras);
}

// A definition has exactly three pieces: start, middle and end. Pieces left out are empty and draw
// nothing.
PmDefinition Definition(std::string name, PmPiece start, PmPiece middle = PmPiece{}, PmPiece end = PmPiece{}) {
    PmDefinition d;
    d.Name = std::move(name);
    d.Pieces = {std::move(start), std::move(middle), std::move(end)};
    return d;
}

// One placement in stored colour 0, which is palette entry 1. The defaults put it unturned at
// (100, 50), so expected lines are the piece's own coordinates plus that point.
PmExtras Placed(int repeats, int definition = 0, int x0 = 100, int y0 = 50, std::array<int, 4> matrix = Identity) {
    PmExtras e(5);
    e.Place(0, x0, y0, matrix, repeats, definition);
    return e;
}

TEST_F(PatternMakerRecords, PiecesAreDrawnAtThePlacement) {
    const PmPiece ten = Piece(0, 0, {LineSegment(0, 0, 10, 0)});
    // With 0 repeats the middle piece is skipped and the end piece isn't shifted, so both lines
    // fall on the same place.
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Bar", ten, PmPiece{}, ten)}, Placed(0))));
    ASSERT_EQ(Pattern.BackstitchCount, 2);
    EXPECT_TRUE(LineIs(1, 100, 50, 110, 50));
    EXPECT_TRUE(LineIs(2, 100, 50, 110, 50));
    EXPECT_EQ(Pattern.Backstitches[1].Colour, 1);
    EXPECT_EQ(Pattern.Backstitches[1].Style, 0);

    // The middle piece three times, shifted by its offset less its own offset.
    const PmPiece middle = Piece(4, 0, {LineSegment(0, 0, 10, 0)});
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Bar", ten, middle, ten)}, Placed(3))));
    // One start line, three middle lines and one end line. The middle lines are shifted by 0, 4
    // and 8, and the end piece by all three steps: 100 + 3 * 4 = 112.
    ASSERT_EQ(Pattern.BackstitchCount, 5);
    EXPECT_TRUE(LineIs(2, 100, 50, 110, 50));
    EXPECT_TRUE(LineIs(3, 104, 50, 114, 50));
    EXPECT_TRUE(LineIs(4, 108, 50, 118, 50));
    EXPECT_TRUE(LineIs(5, 112, 50, 122, 50));

    // Quarter turn: (10, 0) becomes (0, 10) and (0, 10) becomes (-10, 0).
    const PmPiece slant = Piece(0, 0, {LineSegment(10, 0, 0, 10)});
    // The matrix works on the piece's own coordinates before the placement point is added. The
    // start (10, 0) turns to (0, 10) and lands at (100, 60); the end (0, 10) turns to (-10, 0) and
    // lands at (90, 50).
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Slant", slant)}, Placed(0, 0, 100, 50, {0, 1, -1, 0}))));
    ASSERT_EQ(Pattern.BackstitchCount, 1);
    EXPECT_TRUE(LineIs(1, 100, 60, 90, 50));
}

TEST_F(PatternMakerRecords, CurvesStoreExactlyTheirPoints) {
    // Stored points in fifteenths: (15, 0), (30, 0), (45, 0) end at 1, 2 and 3.
    const PmPiece curve = Piece(0, 0, {CurveSegment({{15, 0}, {30, 0}, {45, 0}})});
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Curve", curve)}, Placed(0, 0, 0, 0))));
    // Three points make two lines: a curve of n points gives n - 1, beginning at its first point
    // and not at the origin.
    ASSERT_EQ(Pattern.BackstitchCount, 2);
    EXPECT_TRUE(LineIs(1, 1, 0, 2, 0));
    EXPECT_TRUE(LineIs(2, 2, 0, 3, 0));

    // Two points, nine points and a negative count (no point); the lines after
    // each are read in place.
    std::vector<std::array<int, 2>> nine;
    // Multiples of 15 come out as whole units, so point j lies at (j, 0) and the expected lines
    // need no rounding.
    for (int j = 0; j < 9; ++j) nine.push_back({15 * j, 0});
    const PmPiece mixed = Piece(0, 0,
                                {CurveSegment({{0, 0}, {150, 0}}), LineSegment(1, 1, 2, 2), CurveSegment(nine),
                                 LineSegment(3, 3, 4, 4), CurveSegment({}, -1), LineSegment(5, 5, 6, 6),
                                 CurveSegment({{0, 15}, {0, 30}})});
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Mixed", mixed)}, Placed(0, 0, 0, 0))));
    // Three straight lines, then 1, 8 and 1 lines from the curves of two, nine and two points. The
    // curve with count -1 adds nothing.
    ASSERT_EQ(Pattern.BackstitchCount, 3 + 1 + 8 + 1);
    // Lines first, then the curves in order.
    EXPECT_TRUE(LineIs(1, 1, 1, 2, 2));
    EXPECT_TRUE(LineIs(3, 5, 5, 6, 6));
    EXPECT_TRUE(LineIs(4, 0, 0, 10, 0));
    EXPECT_TRUE(LineIs(12, 7, 0, 8, 0));
    EXPECT_TRUE(LineIs(13, 0, 1, 0, 2));
}

// A curve of two points is its type, 3 bytes, the count and 8 bytes of points;
// the next piece, and the next definition, follow at once.
TEST_F(PatternMakerRecords, ShortCurvesKeepTheNextDefinitionInStep) {
    const std::string twoPoints(
        "\x03\x00"
        "\xA5\xA5\xA5"
        "\x02\x00"
        "\x0F\x00\x00\x00"
        "\x96\x00\x1E\x00",
        15);
    // Ties the helper to bytes written out by hand: 2 + 3 + 2 + 8 = 15. The other tests build
    // their curves with it and rely on this layout.
    ASSERT_EQ(CurveSegment({{15, 0}, {150, 30}}), twoPoints);
    std::vector<std::array<int, 2>> nine;
    for (int j = 0; j < 9; ++j) nine.push_back({15 * j, 15 * (j % 2)});
    const PmDefinition two = Definition("Two", Piece(0, 0, {twoPoints}), PmPiece{},
                                        Piece(0, 0, {LineSegment(0, 0, 0, 4)}));
    const PmDefinition ninePoints = Definition("Nine", Piece(0, 0, {CurveSegment(nine), LineSegment(1, 2, 3, 4)}));
    PmExtras extras(5);
    // The second placement uses stored colour 1 and definition 1, so its lines can be told from
    // the first by their colour, entry 2.
    extras.Place(0, 100, 50, Identity, 0, 0).Place(1, 0, 0, Identity, 0, 1).End();
    for (int version : {V515, V516}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(ReadBytes(SpecialtyFile({two, ninePoints}, extras, version)));
        // The first stitch gives one curve line and one end line, the second one straight line and
        // eight curve lines. If the short curve took too many or too few bytes, the second
        // definition would be read from the wrong place.
        ASSERT_EQ(Pattern.BackstitchCount, 1 + 1 + 1 + 8);
        // The stored points (15, 0) and (150, 30) are (1, 0) and (10, 2) after division by 15, and
        // then move by (100, 50).
        EXPECT_TRUE(LineIs(1, 101, 50, 110, 52));
        EXPECT_TRUE(LineIs(2, 100, 50, 100, 54));
        EXPECT_EQ(Pattern.Backstitches[2].Colour, 1);
        EXPECT_TRUE(LineIs(3, 1, 2, 3, 4));
        EXPECT_TRUE(LineIs(4, 0, 0, 1, 1));
        // Point 7 is odd and so has y = 1; point 8 is even and has y = 0.
        EXPECT_TRUE(LineIs(11, 7, 1, 8, 0));
        EXPECT_EQ(Pattern.Backstitches[11].Colour, 2);
        ASSERT_EQ(Pattern.StitchNameTally.UBound(), 2);
        // The trailing \x01 belongs to the tallied name of a definition with a curve. A definition
        // of straight lines alone is tallied without it.
        EXPECT_EQ(Pattern.StitchNameTally[1].Name, "Two\x01");
        EXPECT_EQ(Pattern.StitchNameTally[2].Name, "Nine\x01");
    }
}

TEST_F(PatternMakerRecords, SegmentsBeyondFiftyAreReadPast) {
    std::vector<std::string> segments;
    for (int j = 0; j < 51; ++j) segments.push_back(LineSegment(j, 0, j, 1));
    for (int j = 0; j < 51; ++j) segments.push_back(CurveSegment({{0, 15 * j}, {15, 15 * j}}, j == 50 ? 8 : 2));
    segments.push_back(LineSegment(99, 99, 99, 98));
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Many", Piece(0, 0, segments))}, Placed(0, 0, 0, 0))));
    // The limit of 50 holds for straight lines and curves separately. Of 52 lines and 51 curves 50
    // each are drawn, and the line added last comes too late although it follows the curves.
    ASSERT_EQ(Pattern.BackstitchCount, 50 + 50);
    EXPECT_TRUE(LineIs(50, 49, 0, 49, 1));
    EXPECT_TRUE(LineIs(51, 0, 0, 1, 0));
    EXPECT_TRUE(LineIs(100, 0, 49, 1, 49));
}

TEST_F(PatternMakerRecords, AnotherSegmentTypeEndsThePiece) {
    // The count promises far more segments than the file holds.
    PmPiece start = Piece(0, 0, {LineSegment(0, 0, 1, 0), std::string("\x04\x00", 2)});
    // The count may promise more than there is, because a type that is neither line nor curve ends
    // the piece at once. The next piece has to start right behind those two bytes.
    start.SegmentCountWord = 30000;
    const PmPiece end = Piece(0, 0, {LineSegment(0, 0, 0, 1)});
    ASSERT_TRUE(ReadBytes(SpecialtyFile({Definition("Short", start, PmPiece{}, end)}, Placed(0, 0, 0, 0))));
    ASSERT_EQ(Pattern.BackstitchCount, 2);
    EXPECT_TRUE(LineIs(2, 0, 0, 0, 1));
}

TEST_F(PatternMakerRecords, PlacementsAreTalliedByName) {
    const PmDefinition cross = Definition("Cross", Piece(0, 0, {LineSegment(0, 0, 1, 1)}));
    const PmDefinition swirl = Definition("Swirl", Piece(0, 0, {CurveSegment({{0, 0}, {15, 15}})}));
    PmExtras extras(5);
    // The two definitions alternate, so the second "Cross" has to be found by its name and not
    // just as the latest entry.
    for (int d : {0, 1, 0, 1}) extras.Place(0, 0, 0, Identity, 0, d);
    ASSERT_TRUE(ReadBytes(SpecialtyFile({cross, swirl}, extras)));
    const BoundedList<NameCount>& tally = Pattern.StitchNameTally;
    // The upper bound 3 means four entries: the fixed entry 0, one "Cross" with count 2, and two
    // entries for "Swirl" with count 1 each.
    ASSERT_EQ(tally.UBound(), 3);
    EXPECT_EQ(tally[0].Name, "6105");
    EXPECT_EQ(tally[1].Name, "Cross");
    EXPECT_EQ(tally[1].Count, 2);
    // A definition with a curve is counted afresh every time.
    EXPECT_EQ(tally[2].Name, "Swirl\x01");
    EXPECT_EQ(tally[3].Count, 1);
    EXPECT_EQ(Pattern.BackstitchCount, 4);
}

TEST_F(PatternMakerRecords, DamagedPlacementsFail) {
    const PmPiece line = Piece(0, 0, {LineSegment(0, 0, 1, 1)});
    const PmDefinition one = Definition("One", line);
    PmExtras beyond(5), colour256(5), negative(5), shifted(5), shiftedEmpty(5);
    beyond.Place(0, 0, 0, Identity, 0, 1);
    // Stored colour 0xFF would be palette entry 256, which doesn't exist.
    colour256.Place(0xFF, 0, 0, Identity, 0, 0);
    negative.Place(0, 0, 0, Identity, -1, 0);
    shifted.Place(0, 0, 0, Identity, 2, 0);
    shiftedEmpty.Place(0, 0, 0, Identity, 2, 1);
    // Two repeats shift the end piece by 2 * 20000 = 40000, beyond the 32767 that 16 signed bits
    // hold.
    const PmDefinition far = Definition("Far", line, Piece(20000, 0, {LineSegment(0, 0, 1, 1)}));
    const PmDefinition farEmpty = Definition("Far", line, Piece(20000, 0, {}));
    EXPECT_FALSE(ReadBytes(SpecialtyFile({one}, beyond))) << "a definition that does not exist";
    EXPECT_FALSE(ReadBytes(SpecialtyFile({}, Placed(0)))) << "no definitions";
    EXPECT_FALSE(ReadBytes(SpecialtyFile({one}, colour256))) << "colour 256";
    // The colour is checked only when a line is drawn, so an empty definition reads despite its
    // bad colour. The shift is stricter: farEmpty below fails although its middle piece has no
    // segments.
    EXPECT_TRUE(ReadBytes(SpecialtyFile({Definition("None", PmPiece{})}, colour256)))
        << "colour 256, nothing drawn";
    EXPECT_FALSE(ReadBytes(SpecialtyFile({one}, negative))) << "a negative repeat count";
    EXPECT_FALSE(ReadBytes(SpecialtyFile({far}, shifted))) << "a shift beyond 16 bits";
    EXPECT_FALSE(ReadBytes(SpecialtyFile({one, farEmpty}, shiftedEmpty)))
        << "a shift beyond 16 bits, nothing drawn";
    PmExtras inGeneration4(4);
    inGeneration4.Place(0, 0, 0, Identity, 0, 0);
    // Placements belong to generation 5, and this one has no definitions to refer to. Unlike the
    // unknown types in the test of end records, it makes the read fail.
    EXPECT_FALSE(ReadBytes(ChartFile(SampleChart(V412), inGeneration4))) << "a placement in generation 4";

    PmChart c = SampleChart(V515);
    // The word is signed, so 0xFFFF is a count of -1.
    c.DefinitionCountWord = 0xFFFF;
    EXPECT_FALSE(ReadChart(c)) << "a negative definition count";
    c.DefinitionCountWord = 1000;
    EXPECT_FALSE(ReadChart(c)) << "more definitions than the file holds";
}

// A middle piece of one 200-point curve draws 199 lines each time: repeated
// 5000 times it reads, 32767 times (6.5 million lines) goes beyond what any
// chart holds and fails before a line is drawn.
TEST_F(PatternMakerRecords, PlacedLinesAreBounded) {
    std::vector<std::array<int, 2>> points;
    for (int j = 0; j < 200; ++j) points.push_back({j, 0});
    // The middle piece has offset 0, so no number of repeats can push the shift beyond 16 bits.
    // The failure below must come from the limit on lines.
    const PmDefinition big = Definition("Big", PmPiece{}, Piece(0, 0, {CurveSegment(points)}));
    ASSERT_TRUE(ReadBytes(SpecialtyFile({big}, Placed(5000, 0, 0, 0))));
    // That is 995000 lines. The larger case asks for 32767 * 199 = 6520633, and the count of 0
    // afterwards shows that the total is worked out before drawing starts.
    EXPECT_EQ(Pattern.BackstitchCount, 5000 * 199);
    EXPECT_FALSE(ReadBytes(SpecialtyFile({big}, Placed(32767, 0, 0, 0))));
    EXPECT_EQ(Pattern.BackstitchCount, 0);
}

}  // namespace
