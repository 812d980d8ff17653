/*
 * Runs the game's world: it owns the tree of objects and moves it forward one frame per tick, with
 * components, timed tasks, delayed calls and scene loads. A component enters the lists through
 * registerComponent, is woken and enabled, is queued for its start, and then sits in ordered
 * per-phase lists that runPhase walks. Handles (Ref) are kept instead of raw pointers, because a
 * callback may free what a list names; dropFreed later sweeps out the empty ones. Destruction is
 * in two steps: destroy marks and queues, and processDestroyed sends the callbacks and frees
 * memory at the end of the tick. Callbacks may re-enter nearly any method here, so loops walk by
 * index, over snapshots, or find their place again after a call.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/background_writer.h"
#include "platform/log.h"
#include "platform/services.h"

namespace canopy {
namespace {

// A system may be added while the systems run (a tween started from a trigger adds the tween
// system): walk by index, so the list can grow under the walk.
template <class F>
void forEachSystem(std::vector<std::unique_ptr<EngineSystem>>& systems, F&& f) {
    // The size is read again on each round, so a system added by f is reached in the same walk.
    // The system itself does not move when the vector grows, because the vector holds pointers.
    for (std::size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}

// Newest live engine of this thread and head of a list linked through previous_.
thread_local Engine* g_current = nullptr;
// Slack for rounding in summed frame times: a wait due at 0.1 s counts as over at 0.0999999 s
// instead of costing one more frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

Engine::Engine() : Engine(Services::takeWaiting()) {}

// previous_ takes the old head before the body replaces it, so engines can nest and the older one
// becomes current again when this one goes.
Engine::Engine(std::shared_ptr<Services> services)
    : services_(std::move(services)), previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Tear down as a quit would: every live component gets its disable and destroy moments.
    for (auto& root : roots_) sendDestroyCallbacks(*root);
    // Tasks owned by components were cancelled by the callbacks above; this ends the rest, such as
    // those without an owner. The handle is cleared before the frame is destroyed, so nothing that
    // runs during the destruction can resume or destroy it a second time.
    for (auto& s : tasks_) {
        s->cancelled = true;
        if (s->handle) {
            auto h = s->handle;
            s->handle = nullptr;
            h.destroy();
        }
    }
    tasks_.clear();
    delayed_.clear();
    roots_.clear();
    systemsByType_.clear();
    systems_.clear();
    systemsByType_.clear();
    // Writes handed over finish, and deliver their results, while the store is still there.
    backgroundWriter().wait();
    // Off this thread's list of live engines, newest first; engines may go in any order.
    if (g_current == this) {
        g_current = previous_;
    } else {
        // A newer engine is still current, so this one is cut out of the middle of the list: the
        // engine that pointed to it now points past it.
        for (Engine* e = g_current; e; e = e->previous_)
            if (e->previous_ == this) {
                e->previous_ = previous_;
                break;
            }
    }
}

Engine& Engine::current() {
    assert(g_current && "no engine alive");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

// ---- objects ---------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        // A child made under an inactive parent begins inactive in the hierarchy, so components
        // added to it are not woken until it is activated.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    noteStructureChange();
    return ref;
}

// The object stays in the tree and its memory stays valid until processDestroyed. The flag makes a
// second call do nothing, so the object is queued once.
void Engine::destroy(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    noteStructureChange();
    destroyObjects_.push_back(Ref<GameObject>(object));
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    noteStructureChange();
    destroyComponents_.push_back(Ref<Component>(component));
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The mark goes on the root because performLoad looks at roots when it picks what to unload;
    // the whole tree around the object therefore survives.
    root->persistent_ = true;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// For "a/b/c" the root must be named "a" and its transform looks up "b/c". If that root lacks the
// rest of the path, the next root of the same name is tried. Roots being destroyed are passed
// over.
GameObject* Engine::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->isDestroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Numbers rise and are not reused, so appending keeps components_ in creation order, and the phase
// and start order follow from the same number. Inside a BuildScope waking is left to wakeBuilt.
void Engine::registerComponent(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(Ref<Component>(c));
    refreshPhases(c);
    for (auto& [type, list] : byType_)
        if (list.matches(&c)) list.items.push_back(components_.back());
    queueStart(c);
    if (buildDepth_ == 0 && c.gameObject().activeInHierarchy()) {
        // Set before the call, so an activation change made inside awake does not wake the
        // component twice. awake may also disable or destroy it, hence the test that follows.
        c.awoken_ = true;
        c.awake();
        if (c.enabled_ && !c.isDestroying()) sendEnable(c);
    }
}

// Scopes nest; the outermost one to close does the waking.
Engine::BuildScope::~BuildScope() {
    if (--e_.buildDepth_ == 0) e_.wakeBuilt();
}

void Engine::wakeBuilt() {
    // Awake for everything first, then onEnable, so an onEnable can use what another awake set up.
    std::vector<Ref<Component>> woken;
    // By index, since awake may add components. The build depth is zero by now, so an active
    // newcomer is woken by registerComponent and skipped here through awoken_.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
        c->awoken_ = true;
        c->awake();
        woken.push_back(components_[i]);
    }
    for (auto& ref : woken)
        if (Component* c = ref.get(); c && c->enabled_ && c->isActiveAndEnabled()) sendEnable(*c);
}

// Fills the list for a type from the components that exist now; registerComponent appends later
// ones and dropFreed removes freed ones. It appends without clearing, so it must run once per type
// or entries would double.
const std::vector<Ref<Component>>& Engine::addTypeList(const std::type_info* type,
                                                       bool (*matches)(const Component*)) const {
    TypeList& list = byType_[type];
    list.matches = matches;
    for (auto& ref : components_)
        if (Component* c = ref.get(); c && matches(c)) list.items.push_back(ref);
    return list.items;
}

void Engine::queueStart(Component& c) {
    if (c.started_ || c.startQueued_ || c.destroyed_) return;
    c.startQueued_ = true;
    OrderedRef entry{c.order_, Ref<Component>(c)};
    auto later = [](const OrderedRef& a, const OrderedRef& b) { return a.order > b.order; };
    // Example: the pass has reached number 5 and its limit is 10. A component numbered 8 that
    // becomes active now joins the heap and starts in this pass; number 3 is already behind and
    // number 10 is too new, so both wait in startQueue_.
    if (starting_ && c.order_ > startCursor_ && c.order_ < startLimit_) {
        // The pass under way has not reached it yet: it starts in this pass, as it would had
        // the pass walked every component in order.
        startHeap_.push_back(std::move(entry));
        std::push_heap(startHeap_.begin(), startHeap_.end(), later);
    } else {
        startQueue_.push_back(std::move(entry));
    }
}

void Engine::runStarts() {
    if (startQueue_.empty()) return;
    // Standard heaps put the largest element first; comparing with "greater" turns that round, so
    // the lowest creation number is popped first.
    auto later = [](const OrderedRef& a, const OrderedRef& b) { return a.order > b.order; };
    startHeap_ = std::move(startQueue_);
    startQueue_.clear();
    std::make_heap(startHeap_.begin(), startHeap_.end(), later);
    starting_ = true;
    startCursor_ = 0;
    startLimit_ = nextOrder_;  // components added during the pass start next frame
    while (!startHeap_.empty()) {
        std::pop_heap(startHeap_.begin(), startHeap_.end(), later);
        OrderedRef entry = std::move(startHeap_.back());
        startHeap_.pop_back();
        startCursor_ = entry.order;
        Component* c = entry.component.get();
        if (!c) continue;
        // Cleared before the tests below, since queueStart refuses a component whose flag is still
        // set and a skipped one must be able to queue again.
        c->startQueued_ = false;
        // One not active and enabled now is queued again when it becomes so.
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so re-enabling the component inside its own start does not queue
        // another one.
        c->started_ = true;
        c->start();
    }
    starting_ = false;
}

namespace {
// A phase's bit in Component::lacks_ and inPhases_.
std::uint8_t phaseBit(int index) {
    // Index 0 gives 1, index 1 gives 2 and index 2 gives 4, which must match kLacksFixedUpdate,
    // kLacksUpdate and kLacksLateUpdate.
    return static_cast<std::uint8_t>(1u << index);
}
auto byOrder = [](const auto& entry, std::uint64_t order) { return entry.order < order; };
}  // namespace

// Brings the phase lists in line with the component's present state. A bit in inPhases_ is set
// exactly when that list should hold it, so a repeated call changes nothing. It has to run
// whenever a value read for `live` changes.
void Engine::refreshPhases(Component& c) {
    const bool live = c.enabled_ && c.object_ && c.object_->activeInHierarchy() && !c.destroyed_;
    for (int p = 0; p < kPhaseCount; ++p) {
        const std::uint8_t bit = phaseBit(p);
        const bool want = live && !(c.lacks_ & bit);
        if (want == bool(c.inPhases_ & bit)) continue;
        auto& list = phases_[p];
        // The lists are sorted by creation number, so a binary search finds both the place to
        // insert and the entry to erase.
        auto at = std::lower_bound(list.begin(), list.end(), c.order_, byOrder);
        if (want)
            list.insert(at, OrderedRef{c.order_, Ref<Component>(c)});
        else if (at != list.end() && at->order == c.order_)
            list.erase(at);
        c.inPhases_ ^= bit;
        // Tells a runPhase walk in progress that its index may no longer fit the list.
        ++phaseChanges_[p];
    }
}

void Engine::runPhase(PhaseIndex index, Phase phase) {
    // In registration order, as a walk over every component would go: one made active during
    // the phase is reached in it when it comes later in that order; components added during the
    // phase wait for the next frame.
    auto& list = phases_[index];
    const std::uint8_t lacks = phaseBit(index);
    const std::uint64_t limit = nextOrder_;
    std::uint64_t seen = phaseChanges_[index];
    bool lacking = false;
    for (std::size_t i = 0; i < list.size();) {
        // Copied out before the call, because the callback may change the list and move or erase
        // this entry.
        const std::uint64_t order = list[i].order;
        if (order >= limit) break;
        Component* c = list[i].component.get();
        ++i;
        // The base version of a phase method sets this bit when it is first called. On the next
        // run of the phase the component is skipped here and taken off the list below, after the
        // walk, so that the walk's index is not disturbed.
        if (c && (c->lacks_ & lacks)) {
            lacking = true;
        } else if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) {
            (c->*phase)();
        }
        if (phaseChanges_[index] != seen) {  // the list changed under the call: find our place
            seen = phaseChanges_[index];
            // Example: with 2, 5, 9 in the list, 5 has run and i is 2. If 3 was inserted meanwhile
            // the list is 2, 3, 5, 9 and i would point at 5 again; searching for the first number
            // above 5 gives 3, the index of 9. It works even if 5 itself was removed.
            i = static_cast<std::size_t>(
                std::upper_bound(list.begin(), list.end(), order,
                                 [](std::uint64_t o, const OrderedRef& e) { return o < e.order; }) -
                list.begin());
        }
    }
    if (lacking) {
        std::erase_if(list, [lacks](const OrderedRef& e) {
            Component* c = e.component.get();
            if (!c || !(c->lacks_ & lacks)) return false;
            c->inPhases_ &= static_cast<std::uint8_t>(~lacks);
            return true;
        });
        ++phaseChanges_[index];
    }
}

// Handles of freed components already read empty, so this is tidying that keeps the lists short.
// startHeap_ is left alone, as runStarts skips empty handles itself.
void Engine::dropFreed() {
    auto freed = [](const Ref<Component>& r) { return !r.get(); };
    std::erase_if(components_, freed);
    for (int p = 0; p < kPhaseCount; ++p)
        if (std::erase_if(phases_[p], [](const OrderedRef& e) { return !e.component.get(); }))
            ++phaseChanges_[p];
    for (auto& [type, list] : byType_) std::erase_if(list.items, freed);
    std::erase_if(startQueue_, [](const OrderedRef& e) { return !e.component.get(); });
}

// enabledNotified_ pairs the calls: no second onEnable without an onDisable between, and no
// onDisable without an earlier onEnable. Both methods change the flag before the call, so a nested
// change of state sees the new value.
void Engine::sendEnable(Component& c) {
    if (c.enabledNotified_ || c.destroyed_) return;
    c.enabledNotified_ = true;
    c.onEnable();
}

void Engine::sendDisable(Component& c) {
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    c.onDisable();
}

void Engine::notifyActivation(GameObject& object) {
    // During a build nothing is woken one by one; wakeBuilt handles the finished scene.
    if (buildDepth_ > 0) return;
    Ref<GameObject> guard(object);
    // Components added during these calls register themselves; iterate over a snapshot.
    std::vector<Ref<Component>> list;
    for (auto& c : object.components_) list.push_back(Ref<Component>(c.get()));
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->destroyed_ || !object.activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && ref.get() && object.activeInHierarchy()) sendEnable(*c);
    }
    // A callback may have freed the object at once, for example through loadSceneNow, and then its
    // children must not be read.
    if (!guard) return;
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : object.children_) kids.push_back(Ref<GameObject>(ch.get()));
    for (auto& k : kids)
        if (GameObject* g = k.get(); g && g->activeSelf_ && g->activeInHierarchy())
            notifyActivation(*g);
}

// Stops tasks but leaves delayed calls in place: those still fire while the object is inactive and
// end with the component.
void Engine::notifyDeactivation(GameObject& object) {
    std::vector<Ref<Component>> list;
    for (auto& c : object.components_) list.push_back(Ref<Component>(c.get()));
    for (auto& ref : list) {
        if (Component* c = ref.get()) {
            sendDisable(*c);
            stopTasksOf(*c);
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : object.children_) kids.push_back(Ref<GameObject>(ch.get()));
    // A child that is switched off itself was already inactive and has had its calls.
    for (auto& k : kids)
        if (GameObject* g = k.get(); g && g->activeSelf_) notifyDeactivation(*g);
}

void Engine::sendDestroyCallbacks(GameObject& object) {
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        sendDisable(*c);
        stopTasksOf(*c);
        cancelInvokesOf(*c);
        // Set before onDestroy, so a nested pass over the tree does not send it again. A component
        // that never woke gets no onDestroy.
        c->destroyed_ = true;
        noteStructureChange();
        if (c->awoken_) c->onDestroy();
    }
    for (auto& ch : object.children_) sendDestroyCallbacks(*ch);
}

// Frees the object immediately, together with its children, which it owns. Callers must not use a
// reference to anything in that tree afterwards.
void Engine::destroyNow(GameObject& object) {
    sendDestroyCallbacks(object);
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);  // frees the object; its handles now read empty
    noteStructureChange();
}

void Engine::processDestroyed() {
    if (destroyComponents_.empty() && destroyObjects_.empty()) return;
    // Destroy callbacks may destroy more objects; loop until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The queue is moved out first, so components destroyed by these callbacks collect in a
        // new queue for the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (!c->destroyed_) {
                sendDisable(*c);
                stopTasksOf(*c);
                cancelInvokesOf(*c);
                c->destroyed_ = true;
                noteStructureChange();
                if (c->awoken_) c->onDestroy();
            }
            // Looked up after the callbacks, because they may have added components to the owner
            // and moved its list.
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                   [c](auto& p) { return p.get() == c; });
            if (it != owner.components_.end()) owner.components_.erase(it);
            noteStructureChange();
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
    dropFreed();
}

// ---- tasks -----------------------------------------------------------------------------------

TaskHandle Engine::startTask(Task task) {
    return startTaskFor(nullptr, std::move(task));
}

void Engine::stopTask(const TaskHandle& handle) {
    if (auto s = handle.state()) cancelTask(s);
}

std::size_t Engine::runningTaskCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& s) { return !s->done(); }));
}

// An invalid task gives an empty handle and leaves outState untouched. Otherwise the state is
// listed and handed to outState before the first resume, so both are in place while the body runs
// up to its first wait.
TaskHandle Engine::startTaskFor(Component* owner, Task task, std::shared_ptr<TaskState>* outState) {
    if (!task.valid()) return {};
    auto s = std::make_shared<TaskState>();
    s->handle = task.release();
    s->handle.promise().state = s;
    if (owner)
        s->owner = Ref<Component>(owner);
    else
        s->ownerless = true;
    tasks_.push_back(s);
    if (outState) *outState = s;
    resume(*s);
    return TaskHandle(s);
}

void Engine::resume(TaskState& s) {
    if (!s.handle || s.done()) return;
    // Tasks can start others from inside their own body; the outer one is put back when the inner
    // one pauses or ends.
    TaskState* previous = running_;
    running_ = &s;
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    running_ = previous;
    if (s.handle && s.handle.done()) s.finished = true;
    // Also reached when the task was cancelled during its own run: cancelTask leaves a running
    // frame alone, and it is destroyed here once control has come back.
    if (s.done() && s.handle) {
        auto h = s.handle;
        s.handle = nullptr;
        h.destroy();  // releases the promise's reference to the state
    }
}

void Engine::cancelTask(const std::shared_ptr<TaskState>& s) {
    if (s) cancelTask(*s);
}

void Engine::cancelTask(TaskState& s) {
    if (s.done()) return;
    s.cancelled = true;
    // A task that was started for this wait alone ends with its waiter; one that is merely being
    // watched goes on.
    if (s.ownsAwaited && s.awaited) cancelTask(*s.awaited);
    // Destroying a coroutine while it executes is undefined behaviour, so a running one is only
    // marked and resume frees it.
    if (!s.running && s.handle) {
        auto h = s.handle;
        s.handle = nullptr;
        h.destroy();
    }
}

void Engine::stopTasksOf(const Component& owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskState& s = *tasks_[i];
        if (!s.ownerless && !s.done() && s.owner.get() == &owner) cancelTask(s);
    }
}

// Tells whether a wait is over. A NextFrame wait begun in frame 7 is ready from frame 8.
// EndOfFrame is never ready here, since runTasks(true) picks those out itself.
bool Engine::ready(const TaskState& s) const {
    switch (s.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::Seconds:
            return clock_.time() + kEpsilon >= s.resumeAt;
        case WaitKind::RealSeconds:
            return clock_.realTime() + kEpsilon >= s.resumeAt;
        case WaitKind::NextFrame:
            return clock_.frameCount() > s.frame;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Until:
            return !s.until || s.until();
        case WaitKind::Task:
            return !s.awaited || s.awaited->done();
    }
    return true;
}

void Engine::runTasks(bool endOfFrame) {
    // The count is fixed before the walk: tasks added during it have already run to their first
    // wait and are looked at again in a later pass.
    std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
        // No share taken in the state: tasks_ keeps it alive until the erase below, even when
        // a resume adds tasks and moves the list.
        TaskState& s = *tasks_[i];
        if (s.done() || s.running) continue;
        if (!s.ownerless && !s.owner) {  // owner freed
            cancelTask(s);
            continue;
        }
        bool go = endOfFrame ? s.wait == WaitKind::EndOfFrame : ready(s);
        if (!go) continue;
        // Cleared before the resume, because the coroutine may fill these in for its next wait.
        s.until = nullptr;
        s.awaited.reset();
        resume(s);
    }
    // A task that is still on the call stack keeps its state until a later pass.
    std::erase_if(tasks_, [](auto& s) { return s->done() && !s->running; });
}

// ---- delayed calls ---------------------------------------------------------------------------

void Engine::invokeLater(Component& owner, std::string_view name, float delay,
                         std::function<void()> fn) {
    // At most one live call per owner and name. Cancelling just marks the entry, which
    // runDelayedCalls erases later.
    cancelInvoke(owner, name);
    delayed_.push_back(
        {Ref<Component>(owner), std::string(name), clock_.time() + delay, std::move(fn)});
}

void Engine::cancelInvoke(const Component& owner, std::string_view name) {
    for (auto& d : delayed_)
        if (!d.cancelled && d.owner.get() == &owner && d.name == name) d.cancelled = true;
}

void Engine::cancelInvokesOf(const Component& owner) {
    for (auto& d : delayed_)
        if (d.owner.get() == &owner) d.cancelled = true;
}

bool Engine::isInvoking(const Component& owner, std::string_view name) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.owner.get() == &owner && d.name == name) return true;
    return false;
}

void Engine::runDelayedCalls() {
    // Due calls run in order of their due time; calls scheduled while running wait for the next
    // frame even with delay 0.
    std::vector<std::size_t> due;
    double now = clock_.time() + kEpsilon;
    for (std::size_t i = 0; i < delayed_.size(); ++i)
        if (!delayed_[i].cancelled && delayed_[i].due <= now) due.push_back(i);
    // Stable, so calls due at the same moment run in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return delayed_[a].due < delayed_[b].due;
    });
    std::vector<std::pair<Ref<Component>, std::function<void()>>> calls;
    for (auto i : due) {
        // The functions are moved out and their entries erased before any of them runs, so a call
        // may freely add to delayed_.
        delayed_[i].cancelled = true;
        calls.emplace_back(delayed_[i].owner, std::move(delayed_[i].fn));
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled || !d.owner; });
    for (auto& [owner, fn] : calls)
        if (Component* c = owner.get(); c && !c->destroyed_ && fn) fn();
}

// ---- scenes ----------------------------------------------------------------------------------

void Engine::loadScene(int index) {
    // Takes effect in processSceneLoads of the next frame; a later call before then replaces the
    // index. A negative index means that nothing is pending.
    pendingScene_ = index;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
    // One such load exists at a time: a new request takes the place of the old one, whose handle
    // then stops advancing.
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->index = index;
    return asyncLoad_;
}

// Unloads and builds before it returns, so the caller must not hold on to objects of the old
// scene.
void Engine::loadSceneNow(int index) {
    performLoad(index);
}

void Engine::performLoad(int index) {
    // Systems are told while the old objects still exist, so they can let go of them properly.
    forEachSystem(systems_, [this](EngineSystem& s) { s.sceneUnloading(*this); });
    // Unload: every object that does not survive scene loads goes now, with its callbacks.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.push_back(Ref<GameObject>(r.get()));
    // Works from handles gathered beforehand, because destroyNow erases from roots_ and its
    // callbacks may free other roots on the list.
    for (auto& d : doomed)
        if (GameObject* o = d.get()) destroyNow(*o);
    dropFreed();
    activeScene_ = index;
    if (sceneBuilder_) {
        // Holds back awake until the builder has finished; the scope's end then wakes the scene as
        // a whole.
        BuildScope scope(*this);
        sceneBuilder_(*this, index);
    } else {
        log::warning(log::line("no scene builder; scene ", index, " is empty"));
    }
}

void Engine::processSceneLoads() {
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading, so a scene asked for while this one is built is kept for the
        // next frame. A direct load also drops an asynchronous one under way.
        pendingScene_ = -1;
        asyncLoad_.reset();
        performLoad(index);
        return;
    }
    if (asyncLoad_ && !asyncLoad_->isDone) {
        // Loading from local content is quick; the progress still moves over a few frames so a
        // loading bar has something to show.
        asyncLoad_->progress = std::min(0.9f, asyncLoad_->progress + 0.3f);
        if (asyncLoad_->progress >= 0.9f && asyncLoad_->allowSceneActivation) {
            auto load = asyncLoad_;
            // Released before the load, so an asynchronous load begun by the new scene is not
            // wiped out; the local copy keeps this handle alive for the final values.
            asyncLoad_.reset();
            performLoad(load->index);
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
}

// ---- frame -----------------------------------------------------------------------------------

void Engine::tick(float unscaledDelta) {
    inFrame_ = true;
    clock_.advance(unscaledDelta);
    for (auto& hook : frameHooks_) hook();
    processSceneLoads();

    // After the scene loads, so components of a new scene are started before their first
    // fixedUpdate or update in this same frame.
    runStarts();

    fixedAccumulator_ += clock_.deltaTime();
    int steps = 0;
    // A scaled delta of 0.05 s from an empty accumulator runs two steps of 0.02 s and carries 0.01
    // s over to the next frame.
    while (fixedAccumulator_ + kEpsilon >= Clock::kFixedDelta && steps < 10) {
        fixedAccumulator_ -= Clock::kFixedDelta;
        ++steps;
        forEachSystem(systems_, [this](EngineSystem& s) { s.fixedStep(*this); });
        runPhase(kFixedPhase, &Component::fixedUpdate);
    }
    // The longest frame the clock allows, 0.25 s, asks for twelve steps at normal speed. Ten run
    // and the remainder is dropped, so slow frames do not pile up ever more work.
    if (steps == 10) fixedAccumulator_ = 0;

    runPhase(kUpdatePhase, &Component::update);
    runTasks(false);
    runDelayedCalls();
    forEachSystem(systems_, [this](EngineSystem& s) { s.update(*this); });

    runPhase(kLatePhase, &Component::lateUpdate);
    forEachSystem(systems_, [this](EngineSystem& s) { s.lateUpdate(*this); });
    runTasks(true);
    // Last in the frame, so whatever was destroyed during it stays valid for the phases and tasks
    // above.
    processDestroyed();
    inFrame_ = false;
}

void Engine::sendApplicationPause(bool paused) {
    // A copy, as the callbacks may add components; those do not get this message.
    std::vector<Ref<Component>> list = components_;
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->awoken_ && !c->destroyed_)
            c->onApplicationPause(paused);
}

// Sends the message once and frees nothing; the disable and destroy calls come from the
// destructor.
void Engine::quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Ref<Component>> list = components_;
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->awoken_ && !c->destroyed_) c->onApplicationQuit();
}

}  // namespace canopy
