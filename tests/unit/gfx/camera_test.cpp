// The camera's arithmetic: world-to-screen rounding, smoothing and limits.
#include <gtest/gtest.h>

#include "gfx/draw.h"

namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override { resetCamera(); }
    void TearDown() override { resetCamera(); }
};

struct ScreenCase {
    int32_t camera;
    int32_t world;
    int32_t pixel;
};

TEST_F(CameraTest, worldToScreenRoundsTowardMinusInfinity) {
    // Camera and world share units of 256 per pixel. World -257 with camera 0 gives -2; camera
    // 0x180 with world 0x200 gives (0x200 - 0x180) >> 8 = 0.
    const ScreenCase cases[] = {
        {0, 0x1FF, 1},  {0, -1, -1},      {0, -256, -1},   {0, -257, -2},
        {0x180, 0x200, 0}, {0x180, 0x2FF, 0}, {0, 0x100, 1}, {0x100, 0, -1},
        {0, 8192, 32},
    };
    for (const ScreenCase& c : cases) {
        setCameraPosition(c.camera, c.camera);
        EXPECT_EQ(worldToScreenX(c.world), c.pixel) << "camera " << c.camera << " world " << c.world;
        EXPECT_EQ(worldToScreenY(c.world), c.pixel) << "camera " << c.camera << " world " << c.world;
    }
}

TEST_F(CameraTest, firstStepTowardFarTargetIsOneSixteenthOfTheGap) {
    setCameraLimits(100, 100);
    int32_t tx = 1000000;
    // The step aims the view at the target less 81920 in x and 61440 in y. So x moves (1000000 -
    // 81920) / 16 = 57380, and y moves 16000 / 16 = 1000.
    int32_t ty = 61440 + 16 * 1000;
    setCameraTarget(&tx, &ty, 16);
    updateCamera();
    EXPECT_EQ(cameraX(), 57380);
    EXPECT_EQ(cameraY(), 1000);
}

TEST_F(CameraTest, stepTruncatesTowardZeroForTargetsLeftOfTheView) {
    setCameraLimits(100, 100);
    setCameraPosition(100000, 0);
    int32_t tx = 100000 + 81920 - 31;  // gap -31: -31/16 truncates to -1
    setCameraTarget(&tx, nullptr, 16);
    updateCamera();
    EXPECT_EQ(cameraX(), 99999);
}

TEST_F(CameraTest, narrowOrLowMapKeepsCameraAtZero) {
    // A 15 x 10 tile map is smaller than the view, so the camera stays at 0 however far off the
    // target is.
    setCameraLimits(15, 10);
    int32_t tx = 5000000;
    int32_t ty = 5000000;
    setCameraTarget(&tx, &ty, 1);
    for (int i = 0; i < 5; ++i) {
        updateCamera();
        EXPECT_EQ(cameraX(), 0);
        EXPECT_EQ(cameraY(), 0);
    }
}

TEST_F(CameraTest, upperLimitStopsTheViewAtTheLastTileCentre) {
    setCameraLimits(100, 50);
    // The limit is the last tile's centre in world units: tile 99 at 8192 each is 99 << 13.
    EXPECT_EQ(cameraLimitX(), 99 << 13);
    EXPECT_EQ(cameraLimitY(), 49 << 13);
    int32_t tx = 50000000;
    int32_t ty = 50000000;
    setCameraTarget(&tx, &ty, 1);
    updateCamera();
    // The camera stops at the limit less 163840 in x and 122880 in y, twice the 81920 and 61440
    // offsets of the step test.
    EXPECT_EQ(cameraX(), (99 << 13) - 163840);
    EXPECT_EQ(cameraY(), (49 << 13) - 122880);
}

TEST_F(CameraTest, startUpLimitsHoldTheCameraAtOrigin) {
    int32_t tx = 900000;
    setCameraTarget(&tx, nullptr, 16);
    // No setCameraLimits after resetCamera, so the limits keep the camera at 0.
    updateCamera();
    EXPECT_EQ(cameraX(), 0);
}

TEST_F(CameraTest, negativePositionLeavesThatAxisUnchanged) {
    setCameraPosition(300, 400);
    // A negative coordinate is skipped, so -1 leaves x at 300 while y still takes 5000.
    setCameraPosition(-1, 5000);
    EXPECT_EQ(cameraX(), 300);
    EXPECT_EQ(cameraY(), 5000);
    setCameraPosition(7, -3);
    int32_t x = 0;
    int32_t y = 0;
    getCamera(&x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 5000);
}

TEST_F(CameraTest, followObjectTargetsItsPositionAndKeepsTargetOnNull) {
    SpriteObject player;
    followObject(&player, 8);
    EXPECT_TRUE(isCameraTarget(&player.x, nullptr));
    EXPECT_TRUE(isCameraTarget(nullptr, &player.y));
    // A null object keeps the old target; only the divisor changes.
    followObject(nullptr, 4);
    EXPECT_TRUE(isCameraTarget(&player.x, nullptr));
    int32_t other = 0;
    EXPECT_FALSE(isCameraTarget(&other, &other));
}

TEST_F(CameraTest, zeroDivisorJumpsInsteadOfDividingByZero) {
    setCameraLimits(100, 100);
    int32_t tx = 81920 + 4096;
    // Divisor 0 moves the whole gap in one step: (81920 + 4096) - 81920 = 4096.
    setCameraTarget(&tx, nullptr, 0);
    updateCamera();
    EXPECT_EQ(cameraX(), 4096);
}

}  // namespace
