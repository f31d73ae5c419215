/*
 * Exercises the pop-up pool from creation to refill after a scene load. Tests build a pool through
 * MakePool, fill it with PoolObjects and take pop-ups through ShowPopup, which activates one and
 * schedules its own hiding. Whether a pop-up is free follows from its active state, so game time
 * has to be stepped before a shown one comes back. The shared instance is static state that the
 * PropsTest fixture resets around each test, so the first pool made in a test becomes the shared
 * one.
 */
#include <set>
#include <vector>

#include "tests/game/chain/PropsTest.h"

namespace chain_test {
namespace {

using Game::ObjectPool;

// Lets a shown pop-up hide itself later, as the chain's pop-ups do.
class SelfHidingPopup : public Component {
public:
    // The name registered here is the one ShowPopup passes to Invoke; the two strings must stay
    // equal or the pop-up would stay shown.
    SelfHidingPopup() { RegisterMethod("FalseActiveObject", [this] { gameObject().SetActive(false); }); }
};

Template PopupTemplate() {
    return Template("CashPopup", [](GameObject& root) {
        root.AddComponent<SelfHidingPopup>();
        // The child gives the template some depth: the pooling test expects a childCount of 1 on
        // each copy, which shows that the builder ran in full.
        root.world().CreateGameObject("Text", &root.transform());
    });
}

class ObjectPoolTest : public PropsTest {
protected:
    // The template and amount are set after AddComponent returns, and nothing is pooled here.
    // Tests that need pop-ups call PoolObjects themselves, which lets others look at the pool
    // while it is still empty.
    ObjectPool& MakePool(int amount, const std::string& name = "ObjectPool") {
        auto& pool = world.CreateGameObject(name).AddComponent<ObjectPool>();
        pool.objectToPool = PopupTemplate();
        pool.amountToPool = amount;
        return pool;
    }
    // Takes a free pop-up and shows it for 1 s, as a change of the level cash does; nullptr if none.
    GameObject* ShowPopup(ObjectPool& pool) {
        GameObject* popup = pool.GetPooledObject();
        if (!popup) return nullptr;
        // Activation is what makes the pop-up busy. Without it the next lookup could return the
        // same object again.
        popup->SetActive(true);
        popup->GetComponent<SelfHidingPopup>()->Invoke("FalseActiveObject", 1.0f);
        return popup;
    }
};

TEST_F(ObjectPoolTest, TheFirstPoolIsSharedAndOutlivesSceneLoads) {
    auto& pool = MakePool(3);
    EXPECT_EQ(ObjectPool::SharedInstance.get(), &pool);
    EXPECT_TRUE(world.IsPersistent(pool.gameObject()));
}

TEST_F(ObjectPoolTest, ALaterPoolRemovesItselfAndLeavesTheSharedOneInPlace) {
    auto& first = MakePool(3);
    auto& second = MakePool(5, "ObjectPool (copy)");
    // The handle is taken while the second pool still exists. The plain reference `second` must
    // not be used after the frame below, whereas the Ref then tests false.
    Ref<GameObject> secondObject = second.gameObject();
    EXPECT_EQ(ObjectPool::SharedInstance.get(), &first);
    world.Frame(kFrame);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ObjectPool::SharedInstance.get(), &first);
}

TEST_F(ObjectPoolTest, PoolingMakesTheAmountOfInactiveTopLevelPopups) {
    auto& pool = MakePool(4);
    pool.PoolObjects();
    ASSERT_EQ(pool.pooledObjects.size(), 4u);
    std::set<GameObject*> distinct;
    for (const auto& popup : pool.pooledObjects) {
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_EQ(popup->transform().parent(), nullptr);
        EXPECT_FALSE(world.IsPersistent(*popup)) << "pop-ups belong to the scene, not to the pool";
        EXPECT_EQ(popup->transform().childCount(), 1);
        distinct.insert(popup.get());
    }
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(ObjectPoolTest, PoolingAgainReplacesEveryPopupMadeBefore) {
    auto& pool = MakePool(3);
    pool.PoolObjects();
    // This has to be a copy, because the second PoolObjects call replaces the contents of
    // pooledObjects.
    const std::vector<Ref<GameObject>> old = pool.pooledObjects;
    // One pop-up is active during the refill, so replacement is checked for a shown pop-up as well
    // as for hidden ones.
    ShowPopup(pool);
    pool.PoolObjects();
    world.Frame(kFrame);
    for (const auto& popup : old) EXPECT_FALSE(popup);
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (const auto& popup : pool.pooledObjects) {
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->activeSelf());
    }
}

// A pop-up is busy for the second it is shown: with all of them shown within one second the next
// cash change gets none, and the first one shown comes back once it has hidden itself.
TEST_F(ObjectPoolTest, HandsOutFreePopupsInOrderAndNoneWhileAllAreShown) {
    auto& pool = MakePool(3);
    pool.PoolObjects();
    std::vector<GameObject*> shown;
    // The pop-ups are shown at 0, 0.2 and 0.4 s and so hide at 1.0, 1.2 and 1.4 s. The checks
    // below fall between those times: at 0.9 s none is free, just after 1.05 s the first is, and
    // just after 1.25 s the second is, while the first is busy again until about 2.06 s.
    for (int i = 0; i < 3; ++i) {
        shown.push_back(ShowPopup(pool));
        EXPECT_EQ(shown.back(), pool.pooledObjects[i].get()) << "pop-up " << i;
        world.Step(0.2f);
    }
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    StepTo(0.9f);
    EXPECT_EQ(pool.GetPooledObject(), nullptr);

    StepTo(1.05f);
    EXPECT_FALSE(shown[0]->activeSelf());
    EXPECT_EQ(ShowPopup(pool), shown[0]);
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    StepTo(1.25f);
    EXPECT_EQ(pool.GetPooledObject(), shown[1]);
}

TEST_F(ObjectPoolTest, APopupUnderAnInactiveParentCountsAsFree) {
    auto& pool = MakePool(1);
    pool.PoolObjects();
    GameObject& canvas = world.CreateGameObject("Canvas");
    GameObject* popup = ShowPopup(pool);
    popup->transform().SetParent(&canvas.transform());
    // Still busy after the move, so it is the canvas going inactive that frees it, not the new
    // parent. The pop-up's own active flag stays set, which means the pool has to look at the
    // state inherited from the parents.
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    canvas.SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), popup);
}

TEST_F(ObjectPoolTest, HandsOutNothingBeyondTheAmountOrWhenNothingWasPooled) {
    auto& pool = MakePool(3);
    // The amount is 3 here but the list is empty, so the lookup cannot rely on amountToPool alone
    // as its bound.
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    pool.PoolObjects();
    pool.amountToPool = 1;  // the scene lowered it after pooling
    // This takes the first pop-up. The other two exist and are inactive, yet they lie past the
    // lowered amount of 1 and are not handed out.
    ShowPopup(pool);
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

// The pop-ups go with the gameplay scene; the pool stays, and the next level set-up refills it.
TEST_F(ObjectPoolTest, SurvivesASceneLoadAndIsRefilledForTheNewScene) {
    int built = 0;
    // The builder runs on each load of scene 2 and adds another pool each time. On the second load
    // that pool meets the surviving shared one and has to remove itself.
    world.scenes().Register(2, "Gameplay", [&](World& w) {
        ++built;
        auto& pool = w.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
        pool.objectToPool = PopupTemplate();
        pool.amountToPool = 2;
    });
    world.scenes().LoadScene(2);
    world.Frame(kFrame);
    Ref<ObjectPool> shared = ObjectPool::SharedInstance;
    ASSERT_TRUE(shared);
    shared->PoolObjects();
    const std::vector<Ref<GameObject>> firstScene = shared->pooledObjects;

    world.scenes().LoadScene(2);
    world.Frame(kFrame);
    // After these two frames the second load has run its builder and the duplicate pool is gone,
    // which the counts below rely on.
    world.Frame(kFrame);
    EXPECT_EQ(built, 2);
    ASSERT_TRUE(shared);
    EXPECT_EQ(ObjectPool::SharedInstance, shared);
    EXPECT_EQ(world.FindObjectsOfType<ObjectPool>().size(), 1u);
    for (const auto& popup : firstScene) EXPECT_FALSE(popup);
    // The pop-ups of the first scene are destroyed, so entries left over from them must not be
    // handed out before the refill.
    EXPECT_EQ(shared->GetPooledObject(), nullptr);

    shared->PoolObjects();
    ASSERT_NE(shared->GetPooledObject(), nullptr);
    EXPECT_TRUE(shared->GetPooledObject()->alive());
}

TEST_F(ObjectPoolTest, WithoutATemplateItSaysSoAndKeepsThePopupsItHas) {
    auto& pool = MakePool(2);
    pool.PoolObjects();
    const std::vector<Ref<GameObject>> kept = pool.pooledObjects;
    // A default-constructed Template stands for an unset one. PoolObjects has to notice this
    // before it discards the old pop-ups.
    pool.objectToPool = Template();
    pool.PoolObjects();
    world.Frame(kFrame);
    EXPECT_TRUE(Debug::Contains("objectToPool is not set"));
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(kept[i]);
        // Compares identity and order, so rebuilding an equal set of pop-ups would fail here.
        EXPECT_EQ(pool.pooledObjects[i], kept[i]);
    }
}

}  // namespace
}  // namespace chain_test
