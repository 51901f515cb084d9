/*
 * Tests how the button botonRA and the page scanRA switch a scene between its 3D view and its
 * augmented reality view. Views builds a small engine scene that starts in 3D, and its button()
 * adds a wired button. The tests press with toggleRA(), answer permissions and step the engine in
 * frames of 0.125 s, because the change runs over several frames: it waits for a permission, is
 * marked as changing, switches the view and settles later. After chosen frames they compare the
 * view, the state, the colour and the recorded events.
 */
#include "viewing/botonRA.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/system/Permissions.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using portiqa::botonRA;
using portiqa::scanRA;

namespace {

// Three different colours, so the one shown tells which state the button displays: 3D, AR or
// changing.
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};

struct Views {
    // Has to stay the first member: the initialisers below create their objects through it, in
    // order of declaration.
    rt::Engine engine;
    rt::SceneObject* arObject = engine.createObject("ARCamera");
    rt::ARCameraBehaviour* ra = arObject->addComponent<rt::ARCameraBehaviour>();
    rt::Camera* arCamera = arObject->addComponent<rt::Camera>();
    rt::SceneObject* cam3D = engine.createObject("Camara3D");
    rt::SceneObject* cam3DRot = engine.createObject("Camara3DRotacion");
    rt::SceneObject* camBack = engine.createObject("CamaraFondo");
    rt::SceneObject* ui = engine.createObject("InterfazComun");
    rt::SceneObject* capture = engine.createObject("CapturaPantalla");
    rt::SceneObject* only3D = engine.createObject("Solo3D");
    rt::SceneObject* onlyAR = engine.createObject("SoloRA");
    rt::Image* colour = engine.createObject("Color")->addComponent<rt::Image>();
    // Actions of the journal entries of type "event", in the order they arrive.
    std::vector<std::string> events;

    // Puts the scene into the state that in3D() describes by switching off what belongs to the AR
    // view.
    Views() {
        ra->setEnabled(false);
        arCamera->setEnabled(false);
        capture->setActive(false);
        onlyAR->setActive(false);
        engine.createObject("Analytics")->addComponent<rt::Analytics>();
        // The callback keeps the address of this object, so a Views must not be copied or moved;
        // the tests hold it as a local variable.
        engine.journal().subscribe([this](const nlohmann::json& e) {
            if (e["type"] == "event") {
                events.push_back(e["action"].get<std::string>());
            }
        });
    }
    botonRA* button() {
        rt::SceneObject* o = engine.createObject("BotonRA");
        // The object stays inactive while the fields are set. Activating the button resets its
        // state and shows the 3D colour, which needs colorTarget and color3D in place.
        o->setActive(false);
        auto* b = o->addComponent<botonRA>();
        b->stuff_RA = {onlyAR};
        b->stuff_3D = {only3D};
        b->capturaPantalla = capture;
        b->colorTarget = colour;
        b->color3D = kGrey;
        b->colorRA = kGreen;
        b->colorCambiando = kYellow;
        b->camara3D = cam3D;
        b->camara3D2_Rotation = cam3DRot;
        b->camaraFondo = camBack;
        b->interfazComun = ui;
        o->setActive(true);
        return b;
    }
    // True only when every part has switched. A view changed halfway is neither inAR() nor in3D(),
    // so neither one is the negation of the other.
    bool inAR() const {
        return ra->enabled() && arCamera->enabled() && !cam3D->activeSelf() &&
               !cam3DRot->activeSelf() && !camBack->activeSelf() && !ui->activeSelf() &&
               capture->activeSelf() && !only3D->activeSelf() && onlyAR->activeSelf();
    }
    bool in3D() const {
        return !ra->enabled() && !arCamera->enabled() && cam3D->activeSelf() &&
               cam3DRot->activeSelf() && camBack->activeSelf() && ui->activeSelf() &&
               !capture->activeSelf() && only3D->activeSelf() && !onlyAR->activeSelf();
    }
};

TEST(ArButton, TheFirstPressAsksForCameraThenStorageAndWaitsForEither) {
    Views v;
    v.engine.createObject("modeloQEX(Clone)")->setTag("modelo");
    botonRA* b = v.button();
    // 0.125 is an exact binary fraction, so frame times add up without rounding: 8 frames are
    // exactly one second and 16 exactly two.
    v.engine.step(0.125);
    b->toggleRA();
    auto& permissions = rt::Permissions::of(v.engine);
    EXPECT_EQ(permissions.requests(),
              (std::vector<std::string>{botonRA::kCameraPermission, botonRA::kStoragePermission}));
    v.engine.runFrames(10, 0.125);
    EXPECT_TRUE(v.in3D()) << "nothing happens while neither is granted";
    EXPECT_EQ(v.colour->color(), kGrey);
    // The camera request stays unanswered, so this grant alone has to start the change.
    permissions.answer(botonRA::kStoragePermission, true); // either one is enough
    std::vector<glm::vec4> colours;
    std::vector<bool> ar;
    // Frames count from 1 and the vectors from 0, so colours[17] belongs to frame 18.
    for (int f = 1; f <= 20; ++f) {
        v.engine.step(0.125);
        colours.push_back(v.colour->color());
        ar.push_back(v.inAR());
    }
    // Frame 1 after the grant: the routine sees it and marks the change, shown from frame 2;
    // the AR view is entered in frame 2 and shown as AR two seconds (16 frames) later.
    EXPECT_EQ(colours[0], kGrey);
    EXPECT_EQ(colours[1], kYellow);
    EXPECT_FALSE(ar[0]);
    EXPECT_TRUE(ar[1]);
    // The two seconds from frame 2 end in frame 18, and the colour follows one frame later, as it
    // did with yellow: frame 18 is still yellow, frame 19 green.
    EXPECT_EQ(colours[17], kYellow);
    EXPECT_EQ(colours[18], kGreen);
    EXPECT_EQ(b->modelo3D.get(), v.engine.findWithTag("modelo"));
    // The event takes its ending from the model's object name: "modeloQEX(Clone)" without "modelo"
    // and "(Clone)" leaves QEX.
    EXPECT_EQ(v.events, std::vector<std::string>{"augmentedReality_fichaQEX"});
}

TEST(ArButton, APressInTheArViewReturnsOneFrameLaterAndShowsThe3DColourASecondAfterThat) {
    Views v;
    auto& permissions = rt::Permissions::of(v.engine);
    permissions.answer(botonRA::kCameraPermission, true);
    botonRA* b = v.button();
    v.engine.step(0.125);
    // Enters the AR view directly and sets the state by hand, which skips the two seconds of a
    // normal change.
    b->activaRA();
    b->Estado = botonRA::estado::RA;
    ASSERT_TRUE(v.inAR());
    EXPECT_TRUE(v.events.empty()) << "no model, no event";
    b->toggleRA(); // a permission is granted: the change is marked at once
    EXPECT_EQ(b->Estado, botonRA::estado::cambiando);
    EXPECT_TRUE(v.inAR());
    v.engine.step(0.125); // the frame of the press, which a click between frames belongs to
    EXPECT_TRUE(v.inAR());
    v.engine.step(0.125); // one frame later it leaves the AR view
    EXPECT_TRUE(v.in3D());
    // Seven frames after leaving are 0.875 s, just short of the second, so the state must still be
    // changing; the eighth frame completes it.
    v.engine.runFrames(7, 0.125);
    EXPECT_EQ(b->Estado, botonRA::estado::cambiando);
    v.engine.step(0.125); // one second after leaving
    EXPECT_EQ(b->Estado, botonRA::estado::tresD);
}

TEST(ArButton, ASecondPressWhileTheViewChangesStartsNoSecondChange) {
    Views v;
    rt::Permissions::of(v.engine).answer(botonRA::kCameraPermission, true);
    botonRA* b = v.button();
    v.engine.step(0.125);
    b->toggleRA();
    v.engine.runFrames(2, 0.125);
    ASSERT_TRUE(v.inAR());
    b->toggleRA(); // 0.25 s into the two seconds of the change
    // 30 frames are 3.75 s, enough for the first change to end and for a wrongly started second
    // one to show.
    v.engine.runFrames(30, 0.125);
    EXPECT_TRUE(v.inAR()) << "the second press did not turn the view back";
    EXPECT_EQ(b->Estado, botonRA::estado::RA);
    b->toggleRA(); // the change is over: this press returns
    v.engine.runFrames(2, 0.125);
    EXPECT_TRUE(v.in3D());
}

TEST(ArButton, APressWhileTheDialogsAreUnansweredAsksAgainAndChangesOnce) {
    Views v;
    botonRA* b = v.button();
    v.engine.step(0.125);
    b->toggleRA();
    v.engine.runFrames(4, 0.125);
    // Four frames have passed without an answer. This press asks for both permissions again, which
    // makes four requests in all.
    b->toggleRA();
    auto& permissions = rt::Permissions::of(v.engine);
    EXPECT_EQ(permissions.requests(),
              (std::vector<std::string>{botonRA::kCameraPermission, botonRA::kStoragePermission,
                                        botonRA::kCameraPermission, botonRA::kStoragePermission}));
    // One answer serves both presses. If each made its own change, the second would lead out of
    // the AR view again, and the long run below leaves time for that.
    permissions.answer(botonRA::kCameraPermission, true);
    v.engine.runFrames(30, 0.125);
    EXPECT_TRUE(v.inAR()) << "one change, into the AR view";
    EXPECT_EQ(b->Estado, botonRA::estado::RA);
}

TEST(ArButton, ReturningTo3DDropsAChangeUnderWay) {
    Views v;
    rt::Permissions::of(v.engine).answer(botonRA::kCameraPermission, true);
    botonRA* b = v.button();
    v.engine.step(0.125);
    b->toggleRA(); // the AR view would come one frame after the press frame
    // Comes before any frame has run, so the change is marked but the view has not switched yet.
    // The 30 frames that follow would reveal a change that was still pending.
    b->volverA3D();
    v.engine.runFrames(30, 0.125);
    EXPECT_TRUE(v.in3D());
    EXPECT_EQ(b->Estado, botonRA::estado::tresD);
    // Shows that dropping the change also freed the button: a press is ignored while a change is
    // under way.
    b->toggleRA();
    v.engine.runFrames(2, 0.125);
    EXPECT_TRUE(v.inAR()) << "the button works again";
}

TEST(ArButton, LeavingAfterTheModelWasDestroyedSkipsIt) {
    Views v;
    rt::SceneObject* model = v.engine.createObject("modeloQEX(Clone)");
    model->setTag("modelo");
    botonRA* b = v.button();
    v.engine.step(0.125);
    b->activaRA();
    v.engine.destroy(model);
    // A frame passes between the destruction and the return, so the button leaves the AR view with
    // its model already gone.
    v.engine.step(0.125);
    b->desactivaRA();
    EXPECT_TRUE(v.in3D());
}

TEST(ArButton, ActivatingTheButtonShowsThe3DState) {
    Views v;
    botonRA* b = v.button();
    // Only the state is set, the view stays 3D; switching the object off and on must bring the
    // state back by itself.
    b->Estado = botonRA::estado::RA;
    b->object().setActive(false);
    b->object().setActive(true);
    EXPECT_EQ(b->Estado, botonRA::estado::tresD);
    EXPECT_EQ(v.colour->color(), kGrey);
}

TEST(Scan, ActivatingTheScanPageSwitchesToTheArViewAndBack) {
    Views v;
    rt::SceneObject* page = v.engine.createObject("Scan");
    page->setTag("ScanRA");
    // Inactive until the fields are set, because activation itself makes the switch and uses them.
    page->setActive(false);
    auto* s = page->addComponent<scanRA>();
    s->ra = v.ra;
    s->camaraAR = v.arCamera;
    s->camara3D = v.cam3D;
    s->camara3D2_Rotation = v.cam3DRot;
    s->camaraFondo = v.camBack;
    s->interfazComun = v.ui;
    // No frame is stepped in this test: the view has to change within setActive(), unlike the
    // button's change, which takes several frames.
    page->setActive(true);
    EXPECT_TRUE(v.ra->enabled());
    EXPECT_TRUE(v.arCamera->enabled());
    EXPECT_FALSE(v.cam3D->activeSelf());
    EXPECT_FALSE(v.ui->activeSelf());
    page->setActive(false);
    EXPECT_FALSE(v.ra->enabled());
    EXPECT_TRUE(v.cam3D->activeSelf());
    EXPECT_TRUE(v.camBack->activeSelf());
    EXPECT_TRUE(v.ui->activeSelf());
    // Unlike the button with a model, the scan page records no event, neither on entering nor on
    // leaving.
    EXPECT_TRUE(v.events.empty());
}

} // namespace
