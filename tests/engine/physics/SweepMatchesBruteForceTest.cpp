/*
 * Runs a random scene of 250 colliders for 150 steps and checks that the contacts known from
 * trigger events equal those found by comparing every pair. ContactTracker components write what
 * they hear into one shared set, and BruteForce works out the expected set from the colliders'
 * current state. Ways of leaving physics that send no exit are mirrored by hand through
 * ForgetContactsOf, before the step runs. After each step the two sets, the fault count and the
 * engine's own contact count must agree.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_test;

namespace {

using Contact = std::pair<const Collider*, const Collider*>;  // who heard it, the other side

// Shared by all trackers and the test body. Contacts are ordered pairs, so a missing event on just
// one of the two sides shows up as a difference.
std::set<Contact>& Heard() {
    static std::set<Contact> heard;
    return heard;
}
// Counts events that contradict the set, which comparing the sets alone could miss: a second enter
// for a held pair would leave the set unchanged.
int& Faults() {
    static int faults = 0;
    return faults;
}

// Keeps the contacts its object's collider is in, from the events alone.
class ContactTracker : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // The key uses the collider on the tracker's own object, so each tracked object must have
        // one collider and no children that report through its body. Carriers therefore get no
        // tracker.
        if (!Heard().insert({GetComponent<Collider>(), &other}).second) ++Faults();
    }
    void OnTriggerExit(Collider& other) override {
        if (Heard().erase({GetComponent<Collider>(), &other}) != 1) ++Faults();
    }
};

// The contacts the rules give, comparing every pair of colliders taking part.
std::set<Contact> BruteForce(const std::vector<Collider*>& colliders) {
    // Volume and body are read once per collider, as the loop below may visit up to 250 · 249 / 2
    // = 31125 pairs.
    struct Entry {
        Collider* c;
        Volume v;
        Rigidbody* body;
    };
    std::vector<Entry> live;
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled()) live.push_back({c, c->volume(), c->attachedRigidbody()});
    std::set<Contact> out;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Entry& a = live[i];
            const Entry& b = live[j];
            // One detecting body on either side is enough; the other side may have no body or one
            // with detection switched off.
            bool reportingBody = (a.body && a.body->detectCollisions) || (b.body && b.body->detectCollisions);
            bool trigger = a.c->isTrigger() || b.c->isTrigger();
            // Two colliders without a body both hold null here, which must not count as sharing
            // one.
            bool sameBody = a.body && a.body == b.body;
            if (!reportingBody || !trigger || sameBody || !a.v.Touches(b.v)) continue;
            // Both directions go in, because each side is expected to hear its own enter.
            out.insert({a.c, b.c});
            out.insert({b.c, a.c});
        }
    return out;
}

// Drops the pairs in which the collider is either side. Without this, a collider that left without
// an exit would stay in the set, and its next enter would be counted as a fault.
void ForgetContactsOf(const Collider* c) {
    std::erase_if(Heard(), [c](const Contact& k) { return k.first == c || k.second == c; });
}

TEST(SweepMatchesBruteForceTest, ContactsFromEventsEqualTheBruteForcePairsEveryStep) {
    // The statics outlive a run, so they are reset in case the test is repeated in one process.
    Heard().clear();
    Faults() = 0;
    World world;
    world.frameTime = 0.02f;
    // The fixed seed makes a failing step come up again on the next run with the same build.
    std::mt19937 rng(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };

    std::vector<Rigidbody*> carriers;
    for (int i = 0; i < 6; ++i) {
        GameObject& c = world.CreateGameObject("carrier");
        c.transform().SetPosition({uniform(-4, 4), 0, uniform(0, 50)});
        auto& rb = c.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        carriers.push_back(&rb);
    }
    std::vector<Collider*> colliders;
    for (int i = 0; i < 250; ++i) {
        GameObject& obj = world.CreateGameObject("c" + std::to_string(i));
        obj.transform().SetPosition({uniform(-5, 5), uniform(-1, 1), uniform(0, 50)});
        if (chance(0.3f)) obj.transform().SetEulerAngles({0, uniform(0, 90), 0});
        obj.AddComponent<ContactTracker>();
        Collider* c;
        if (chance(0.6f))
            c = &obj.AddComponent<BoxCollider>(vec3(uniform(0.3f, 2.5f), uniform(0.3f, 2), uniform(0.3f, 2.5f)));
        else
            c = &obj.AddComponent<SphereCollider>(uniform(0.2f, 1.2f));
        c->SetTrigger(chance(0.5f));
        // Shares by range: 30% get a kinematic body, 15% a body drifting along z, 15% ride on a
        // carrier, and the remaining 40% have no body.
        float kind = uniform(0, 1);
        if (kind < 0.3f) {
            auto& rb = obj.AddComponent<Rigidbody>();
            rb.isKinematic = true;
            rb.detectCollisions = !chance(0.15f);
        } else if (kind < 0.45f) {
            auto& rb = obj.AddComponent<Rigidbody>();
            // Without gravity these bodies stay among the others: at a speed of at most 1 they
            // drift no more than 3 units in the 3 s simulated.
            rb.useGravity = false;
            rb.velocity = {0, 0, uniform(-1, 1)};
        } else if (kind < 0.6f) {
            obj.transform().SetParent(&carriers[i % carriers.size()]->transform());
        }
        colliders.push_back(c);
    }

    for (int step = 0; step < 150; ++step) {
        for (Rigidbody* carrier : carriers)
            carrier->transform().Translate({uniform(-0.2f, 0.2f), 0, uniform(-0.3f, 0.3f)});
        // A carrier goes off with chance 0.01 and comes back with 0.2, so it is off for about five
        // steps on average. Nothing is forgotten here: a pair that ends because of this has to
        // arrive as an exit.
        for (Rigidbody* carrier : carriers)
            if (chance(carrier->enabled() ? 0.01f : 0.2f)) carrier->SetEnabled(!carrier->enabled());
        for (Collider* c : colliders) {
            Transform& t = c->transform();
            if (chance(0.3f)) t.Translate({uniform(-0.2f, 0.2f), 0, uniform(-0.3f, 0.3f)});
            if (chance(0.01f)) t.SetPosition({uniform(-5, 5), 0, uniform(0, 50)});
            // Off now and then, back on soon after.
            if (chance(c->enabled() ? 0.01f : 0.2f)) {
                // Has to come before the toggle, since the condition reads the state being left.
                if (c->enabled()) ForgetContactsOf(c);
                c->SetEnabled(!c->enabled());
            }
            if (GameObject& o = c->gameObject(); chance(o.activeSelf() ? 0.005f : 0.2f)) {
                if (o.activeSelf()) ForgetContactsOf(c);
                o.SetActive(!o.activeSelf());
            }
            if (chance(0.005f))
                t.SetParent(chance(0.5f) ? nullptr : &carriers[rng() % carriers.size()]->transform());
            // This change and the ones below keep the collider in physics, so pairs they end must
            // be reported as exits and are not forgotten by hand.
            if (chance(0.005f)) c->SetTrigger(!c->isTrigger());
            if (chance(0.005f))
                if (auto* box = dynamic_cast<BoxCollider*>(c)) box->SetSize(box->size() * uniform(0.5f, 2));
            if (chance(0.005f))
                if (auto* rb = c->GetComponent<Rigidbody>()) rb->detectCollisions = !rb->detectCollisions;
        }
        world.Frame(0.02f);

        std::set<Contact> expected = BruteForce(colliders);
        // Asserted before the sets, and fatally, because one wrong event would make the later
        // steps fail as well.
        ASSERT_EQ(Faults(), 0) << "a repeated enter or an unmatched exit, by step " << step;
        ASSERT_EQ(Heard(), expected) << "step " << step;
        // The engine counts a pair once, while the expected set holds it in both directions.
        ASSERT_EQ(world.GetSystem<Physics>().contactCount(), expected.size() / 2) << "step " << step;
    }
}

}  // namespace
