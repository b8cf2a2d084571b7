// The camera: where the game view looks in the world, how it follows its
// target and where the map's edges stop it.
#include <cstdint>

#include "gfx/draw.h"

namespace {

const int32_t ViewWidthUnits = 163840;   // 640 pixels
const int32_t ViewHeightUnits = 122880;  // 480 pixels
const int32_t HalfViewWidthUnits = 81920;
const int32_t HalfViewHeightUnits = 61440;

struct Camera {
    int32_t x = 0;  // world units of the view's top-left corner
    int32_t y = 0;
    const int32_t* targetX = nullptr;
    const int32_t* targetY = nullptr;
    int32_t divisor = 16;
    int32_t limitX = ViewWidthUnits;  // furthest world x of the view's right edge
    int32_t limitY = ViewHeightUnits;
};

Camera camera;

// One smoothing step of one axis toward target, which should end up offset
// units right of (or below) the view's corner. Wide arithmetic so that far
// targets cannot overflow; division truncates toward zero.
int32_t approach(int32_t position, int32_t target, int32_t offset) {
    int64_t divisor = camera.divisor != 0 ? camera.divisor : 1;
    int64_t step = (int64_t(target) - position - offset) / divisor;
    return int32_t(position + step);
}

// The upper limit first, then the lower: a map smaller than the view keeps
// the camera at 0 on that axis.
int32_t clampAxis(int32_t position, int32_t limit, int32_t viewSize) {
    if (int64_t(position) + viewSize > limit)
        position = int32_t(int64_t(limit) - viewSize);
    if (position < 0)
        position = 0;
    return position;
}

int32_t toScreen(int32_t world, int32_t cameraPosition) {
    int64_t pixelCorner = int64_t(world) & ~int64_t(0xFF);
    return int32_t((pixelCorner - cameraPosition) >> 8);
}

}  // namespace

void setCameraLimits(int32_t widthTiles, int32_t heightTiles) {
    camera.limitX = int32_t(uint32_t(widthTiles - 1) << 13);
    camera.limitY = int32_t(uint32_t(heightTiles - 1) << 13);
}

int32_t cameraX() { return camera.x; }
int32_t cameraY() { return camera.y; }
int32_t cameraLimitX() { return camera.limitX; }
int32_t cameraLimitY() { return camera.limitY; }

void getCamera(int32_t* x, int32_t* y) {
    *x = camera.x;
    *y = camera.y;
}

void setCameraPosition(int32_t x, int32_t y) {
    if (x >= 0)
        camera.x = x;
    if (y >= 0)
        camera.y = y;
}

void setCameraTarget(const int32_t* x, const int32_t* y, int32_t divisor) {
    camera.targetX = x;
    camera.targetY = y;
    camera.divisor = divisor;
}

void followObject(const SpriteObject* object, int32_t divisor) {
    if (object != nullptr) {
        camera.targetX = &object->x;
        camera.targetY = &object->y;
    }
    camera.divisor = divisor;
}

bool isCameraTarget(const int32_t* x, const int32_t* y) {
    return x == camera.targetX || y == camera.targetY;
}

void updateCamera() {
    if (camera.targetX != nullptr)
        camera.x = approach(camera.x, *camera.targetX, HalfViewWidthUnits);
    if (camera.targetY != nullptr)
        camera.y = approach(camera.y, *camera.targetY, HalfViewHeightUnits);
    camera.x = clampAxis(camera.x, camera.limitX, ViewWidthUnits);
    camera.y = clampAxis(camera.y, camera.limitY, ViewHeightUnits);
}

void resetCamera() {
    camera = Camera();
}

int32_t worldToScreenX(int32_t wx) {
    return toScreen(wx, camera.x);
}

int32_t worldToScreenY(int32_t wy) {
    return toScreen(wy, camera.y);
}
