#pragma once
/// The screen's size in pixels, as components that fit the display read it. The desktop
/// backend keeps it to the drawable size; headless runs use 1280 x 720 unless a test or
/// the command line sets another.

namespace rt {

class Engine;

class Screen {
public:
    static Screen& of(Engine& engine);

    int width() const { return m_width; }
    int height() const { return m_height; }
    void setSize(int width, int height) {
        m_width = width;
        m_height = height;
    }

private:
    int m_width = 1280;
    int m_height = 720;
};

} // namespace rt
