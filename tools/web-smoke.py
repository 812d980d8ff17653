#!/usr/bin/python3
"""Plays the browser page in headless Chromium over the DevTools protocol: the menu, its music,
real clicks, touch walking and looking, every change copied into the browser's storage and kept
across a reload, a phone's screen; then, each on a page of its own, no storage, a full storage, a
phone turned sideways, upright and back, a pot placed and reloaded, the settings screen, links and
game pads, and the page offline from its service worker. docs/web.md lists the checks.

    tools/web-smoke.py PAGE_DIR [--screenshots DIR] [--timeout SECONDS] [--only CHECK]

Exit 0 passed, 1 failed, 77 skipped (no Chromium, outside CI). Needs Debian's python3-websockets
(tools/build-web.sh installs it with chromium)."""
import argparse
import asyncio
import base64
import importlib.util
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

SKIP = 77


class Failure(Exception):
    pass


class DevTools:
    """One page's DevTools connection: commands by id, events kept for the checks."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.waiting = {}
        self.exceptions = []
        self.console = []
        self.reader = asyncio.ensure_future(self.read())

    async def read(self):
        try:
            await self._read()
        except websockets_closed():
            pass  # the page went with its profile

    async def _read(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message and message["id"] in self.waiting:
                self.waiting.pop(message["id"]).set_result(message)
            elif message.get("method") == "Runtime.consoleAPICalled":
                params = message["params"]
                self.console.append(params["type"] + ": " + " ".join(
                    str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description")
                                       or details.get("text"))

    async def send(self, method, **params):
        self.next_id += 1
        done = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = done
        await self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        reply = await asyncio.wait_for(done, 60)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    async def evaluate_across_reload(self, expression):
        """As evaluate, but None while the page is being replaced by its reload."""
        try:
            return await self.evaluate(expression)
        except Failure as failure:
            if "navigated or closed" in str(failure) or "context" in str(failure).lower():
                return None
            raise

    async def query(self, question):
        # Empty until the game has started (or while the runtime is still loading or the page
        # is being replaced by its reload).
        return await self.evaluate_across_reload(
            "(typeof Module !== 'undefined' && Module.calledRun && Module._canopy_query) ? "
            f"Module.ccall('canopy_query', 'string', ['string'], [{json.dumps(question)}]) : ''") or ""

    async def wait_for(self, what, check, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = await check()
            if value:
                return value
            if self.exceptions:
                raise Failure(f"the page threw while waiting for {what}: {self.exceptions[0]}")
            await asyncio.sleep(0.05)
        raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")

    async def click(self, path, timeout):
        """A real left click at the element's centre, as the mouse sends it."""
        at = await self.wait_for(f"{path} on the screen", lambda: self.query("rect " + path), timeout)
        x, y = (float(v) for v in at.split())
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            await self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                            buttons=1 if kind == "mousePressed" else 0, clickCount=1)
        print(f"clicked {path} at ({x:.0f}, {y:.0f})")

    async def touch(self, kind, points):
        """Fingers on the screen: points are (id, x, y) in CSS pixels."""
        await self.send("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"id": i, "x": x, "y": y} for i, x, y in points])

    async def screenshot(self, file, **options):
        shot = await self.send("Page.captureScreenshot", format="png", **options)
        with open(file, "wb") as out:
            out.write(base64.b64decode(shot["data"]))
        print(f"screenshot {file}")


def websockets_closed():
    import websockets
    return websockets.exceptions.ConnectionClosed


def stored(text):
    return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)


async def play(devtools, url, shots, timeout):
    await devtools.send("Runtime.enable")
    await devtools.send("Page.enable")
    # The whole window is the page (headless Chromium keeps some of it for its own frame).
    await devtools.send("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                        deviceScaleFactor=1, mobile=False)
    await devtools.send("Page.navigate", url=url)

    # The splash first, then the menu.
    seen = []

    async def scene():
        s = await devtools.query("scene")
        if s and (not seen or seen[-1] != s):
            seen.append(s)
        return s == "1"

    await devtools.wait_for("the menu", scene, timeout)
    if seen[0] != "0":
        raise Failure(f"the page started at scene {seen[0]}, not the splash")
    print("splash, then the menu")
    if shots:
        await devtools.screenshot(os.path.join(shots, "menu.png"))

    # The menu's music plays through OpenAL (Web Audio under it).
    playing = await devtools.wait_for("the menu music", lambda: devtools.evaluate(
        "(typeof AL !== 'undefined' && AL.currentCtx) ? Object.values(AL.currentCtx.sources)"
        ".filter(function (s) { return s.state === 0x1012; }).length : 0"), timeout)
    print(f"sound: {playing} voice(s) playing")
    # Under the desktop's gains: the clip's peak was measured, and the sum stays under the ceiling.
    sound = (await devtools.query("sound")).split()
    if len(sound) != 2:
        raise Failure(f"the page has no sound back end to ask (answer {sound})")
    gain, peak = (float(v) for v in sound)
    if not (0 < gain <= 1 and 0 < peak <= 0.9 + 1e-4):
        raise Failure(f"the page's sound: shared gain {gain}, mix peak {peak} (ceiling 0.9)")
    print(f"sound: shared gain {gain:.2f}, the voices peak at {peak:.2f} of full scale at most")

    # The player switches the music off: a setting the game keeps through everything.
    await devtools.click("MenuCanvas/Music/On", timeout)
    await devtools.wait_for("the music switch stored", lambda: devtools.query("rect MenuCanvas/Music/Off"),
                            timeout)
    await devtools.click("MenuCanvas/PlayBtn", timeout)
    await devtools.wait_for("the gameplay scene", lambda: _is(devtools, "scene", "2"), timeout)
    print("the gameplay scene")
    await asyncio.sleep(5)  # the HUD and the room settle
    if shots:
        await devtools.screenshot(os.path.join(shots, "gameplay.png"))
    print(f"frame p95 in the grow room at 1280 x 720: {await frame_p95(devtools):.1f} ms")
    # A thumb on the joystick walks, a second finger on the right half turns the view.
    start = [float(v) for v in (await devtools.query("pose Player")).split()]
    stick = [float(v) for v in (await devtools.wait_for(
        "the joystick", lambda: devtools.query("rect Canvas/Joystick"), timeout)).split()]
    look = (960.0, 300.0)
    await devtools.touch("touchStart", [(1, *stick)])
    await devtools.touch("touchStart", [(1, *stick), (2, *look)])
    for step in range(1, 21):
        await devtools.touch("touchMove", [(1, stick[0], stick[1] - 60),
                                           (2, look[0] + 6 * step, look[1])])
        await asyncio.sleep(0.1)
    await devtools.touch("touchEnd", [])
    end = [float(v) for v in (await devtools.query("pose Player")).split()]
    walked = ((end[0] - start[0]) ** 2 + (end[2] - start[2]) ** 2) ** 0.5
    turned = abs((end[4] - start[4] + 180) % 360 - 180)
    if walked < 0.2 or turned < 1:
        raise Failure(f"touch did not move the player: walked {walked:.2f} m, turned {turned:.1f} deg")
    print(f"touch: walked {walked:.2f} m and turned {turned:.1f} deg")
    before = stored(await devtools.query("stored"))
    if "BgMusic" not in before or "TotalCoins" not in before:
        raise Failure(f"the game stored too little: {before}")
    # Every committed write is copied into the browser's storage at the end of its frame, with
    # no pause needed: once the copy is done, the storage holds the data folder byte for byte,
    # and a reload at once finds all of it.
    await copied(devtools, timeout)
    print("the browser storage holds the data folder as it is, with the game still running")
    await devtools.send("Page.reload")
    after = stored(await devtools.wait_for("the game after the reload",
                                           lambda: devtools.query("stored"), timeout))
    lost = {k: v for k, v in before.items() if after.get(k) != v}
    if lost:
        raise Failure(f"not kept across the reload: {lost} (after: {after})")
    print(f"after the reload the store holds all {len(before)} values")
    await devtools.wait_for("the menu after the reload", lambda: _is(devtools, "scene", "1"), timeout)
    await devtools.wait_for("the music still off", lambda: devtools.query("rect MenuCanvas/Music/Off"),
                            timeout)
    print("the music switch is still off")

    # A phone held sideways (390 x 844 CSS pixels at 3 device pixels each): the drawable follows
    # the page at the ratio held to 2, and the HUD fits it.
    await devtools.send("Emulation.setDeviceMetricsOverride", width=844, height=390,
                        deviceScaleFactor=3, mobile=True)
    await devtools.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    await devtools.wait_for("the drawable at the phone's size",
                            lambda: _is(devtools, "screen", "1688 780 2"), timeout)
    await devtools.click("MenuCanvas/PlayBtn", timeout)
    await devtools.wait_for("the gameplay scene on the phone", lambda: _is(devtools, "scene", "2"),
                            timeout)
    await asyncio.sleep(5)
    if shots:
        # At the drawable's own pixels (two per CSS pixel), not the screen's three.
        await devtools.screenshot(os.path.join(shots, "phone.png"),
                                  clip={"x": 0, "y": 0, "width": 844, "height": 390, "scale": 2 / 3})
    print("a phone's screen: 1688 x 780 drawable pixels")
    print(f"frame p95 in the grow room on the phone sideways: {await frame_p95(devtools):.1f} ms")


# The data folder's files as the browser's storage holds them, hashed as the page's "files"
# query hashes them (FNV-1a over the bytes).
STORED_FILES = """new Promise(function (done) {
  var open = indexedDB.open('/data');
  open.onerror = function () { done(''); };
  open.onsuccess = function () {
    var out = [];
    var cursor = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = function (e) {
      var c = e.target.result;
      if (!c) { open.result.close(); done(out.sort().join('\\n')); return; }
      if (c.value.contents) {
        var h = 2166136261;
        var bytes = c.value.contents;
        for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 16777619) >>> 0;
        out.push(c.key + ' ' + h);
      }
      c.continue();
    };
  };
})"""


FILL_STORAGE = """(function () {
  var put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    var t = this.transaction;
    var request = put.apply(this, arguments);
    if (!t.refused) {
      t.refused = true;
      Object.defineProperty(t, 'error', {value: new DOMException('the storage is full', 'QuotaExceededError')});
      t.abort();
    }
    return request;
  };
})()"""


async def copied(devtools, timeout):
    """Waits until the browser's storage holds every file of the data folder as it now is."""
    async def same():
        if await devtools.query("persist") != "idle":
            return False
        local = "\n".join(sorted((await devtools.query("files")).splitlines()))
        stored = await devtools.send("Runtime.evaluate", expression=STORED_FILES, awaitPromise=True,
                                     returnByValue=True)
        return local and local == stored.get("result", {}).get("value")
    await devtools.wait_for("the data folder copied into the browser's storage", same, timeout)


async def without_storage(open_page, url, shots, timeout):
    """A browser that gives the page no IndexedDB: the game plays from memory and says, on the
    menu and in the grow room, that it cannot save."""
    devtools = await open_page()
    await devtools.send("Page.addScriptToEvaluateOnNewDocument", source=(
        "Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});"))
    await devtools.send("Page.navigate", url=url)
    await devtools.wait_for("the menu without storage", lambda: _is(devtools, "scene", "1"), timeout)
    notice = await devtools.wait_for("the can't-save notice on the menu",
                                     lambda: devtools.query("notice"), timeout)
    if shots:
        await asyncio.sleep(0.5)
        await devtools.screenshot(os.path.join(shots, "no-storage.png"))
    await devtools.click("MenuCanvas/PlayBtn", timeout)
    await devtools.wait_for("the gameplay scene without storage", lambda: _is(devtools, "scene", "2"),
                            timeout)
    await devtools.wait_for("the can't-save notice in the grow room", lambda: devtools.query("notice"),
                            timeout)
    if shots:
        await asyncio.sleep(3)
        await devtools.screenshot(os.path.join(shots, "no-storage-growroom.png"))
    print(f"no IndexedDB: the game plays, and says \"{notice}\"")
    return devtools


async def storage_full(open_page, url, shots, timeout):
    """The browser's storage fills up under a running game: the next change cannot be copied,
    and the game says the device is out of space."""
    devtools = await open_page()
    await devtools.send("Page.navigate", url=url)
    await devtools.wait_for("the menu", lambda: _is(devtools, "scene", "1"), timeout)
    await copied(devtools, timeout)
    if await devtools.query("notice"):
        raise Failure("a can't-save notice with the storage there")
    # Headless Chromium does not hold IndexedDB to an overridden quota: the browser's refusal is
    # made as browsers make it, an aborted transaction whose error is QuotaExceededError.
    await devtools.evaluate(FILL_STORAGE)
    await devtools.click("MenuCanvas/Music/On", timeout)
    notice = await devtools.wait_for("the can't-save notice once the storage is full",
                                     lambda: devtools.query("notice"), timeout)
    if "storage space" not in notice:
        raise Failure(f"the notice for a full storage says \"{notice}\"")
    print(f"storage full: the game plays on, and says \"{notice}\"")
    return devtools


async def targets(devtools):
    """The buttons and the joystick on the screen: (path, left, top, width, height), CSS pixels."""
    out = []
    for line in (await devtools.query("targets")).splitlines():
        path, *box = line.rsplit(" ", 4)
        out.append((path, *(float(v) for v in box)))
    return out


def misplaced(boxes, width, height):
    """Boxes off the screen, and pairs of boxes over one another (a button and its own parts apart)."""
    problems = []
    for path, x, y, w, h in boxes:
        if x < -1 or y < -1 or x + w > width + 1 or y + h > height + 1:
            problems.append(f"{path} ({x:.0f}, {y:.0f}, {w:.0f} x {h:.0f}) leaves the {width} x {height} screen")
    for i, (a, ax, ay, aw, ah) in enumerate(boxes):
        for b, bx, by, bw, bh in boxes[i + 1:]:
            if a.startswith(b + "/") or b.startswith(a + "/"):
                continue
            if min(ax + aw, bx + bw) - max(ax, bx) > 1 and min(ay + ah, by + bh) - max(ay, by) > 1:
                problems.append(f"{a} and {b} overlap")
    return problems


async def turned_phone(open_page, url, shots, timeout):
    """A phone turned sideways, upright and sideways again, on the menu and in the grow room:
    the screen adapts every time, nothing the player can press overlaps another or leaves the
    screen, and a thumb on the stick walks with the phone upright."""
    devtools = await open_page()
    await devtools.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    async def shape(width, height):
        await devtools.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                            deviceScaleFactor=3, mobile=True)

    await shape(844, 390)
    await devtools.send("Page.navigate", url=url)
    await devtools.wait_for("the menu on the phone", lambda: _is(devtools, "scene", "1"), timeout)
    smallest = {}
    for where in ("menu", "grow room"):
        for width, height in ((844, 390), (390, 844), (844, 390)):
            await shape(width, height)
            await devtools.wait_for(f"the drawable {width} x {height}", lambda: _is(
                devtools, "screen", f"{2 * max(width, height)} {2 * min(width, height)} 2"), timeout)
            await asyncio.sleep(0.5)  # the canvases lay out again
            boxes = await targets(devtools)
            problems = misplaced(boxes, width, height)
            if not boxes or problems:
                raise Failure(f"the {where} at {width} x {height}: " + ("; ".join(problems) or "nothing to press"))
            small = min(boxes, key=lambda b: min(b[3], b[4]))
            smallest[f"{where} {width}x{height}"] = f"{small[0]} {small[3]:.0f} x {small[4]:.0f}"
            if shots:
                await devtools.screenshot(os.path.join(shots, f"turn-{where.replace(' ', '')}-{width}x{height}.png"),
                                          clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 2 / 3})
        if where == "menu":
            play_at = [float(v) for v in (await devtools.query("rect MenuCanvas/PlayBtn")).split()]
            await devtools.touch("touchStart", [(1, *play_at)])
            await devtools.touch("touchEnd", [])
            await devtools.wait_for("the grow room on the phone", lambda: _is(devtools, "scene", "2"), timeout)
            await asyncio.sleep(4)
    for where, small in smallest.items():
        print(f"turned: {where}: in place; smallest drawn target {small}")

    # Upright, the thumb on the stick still walks the way the stick points.
    await shape(390, 844)
    await devtools.wait_for("the drawable upright", lambda: _is(devtools, "screen", "1688 780 2"), timeout)
    await asyncio.sleep(0.5)
    start = [float(v) for v in (await devtools.query("pose Player")).split()]
    stick = [float(v) for v in (await devtools.wait_for(
        "the joystick", lambda: devtools.query("rect Canvas/Joystick"), timeout)).split()]
    await devtools.touch("touchStart", [(1, *stick)])
    for step in range(1, 16):
        # Upright, the game's "up" runs along the page's x axis, towards its right edge.
        await devtools.touch("touchMove", [(1, stick[0] + 60, stick[1])])
        await asyncio.sleep(0.1)
    await devtools.touch("touchEnd", [])
    end = [float(v) for v in (await devtools.query("pose Player")).split()]
    walked = ((end[0] - start[0]) ** 2 + (end[2] - start[2]) ** 2) ** 0.5
    if walked < 0.2:
        raise Failure(f"upright, the stick did not walk: {walked:.2f} m")
    print(f"upright: the stick walked {walked:.2f} m")
    return devtools


SETTINGS_SHOWN = "!document.getElementById('settings').classList.contains('hidden')"


async def click_element(devtools, element_id):
    """A real click on one of the page's own elements."""
    box = await devtools.evaluate(
        f"JSON.stringify(document.getElementById('{element_id}').getBoundingClientRect())")
    box = json.loads(box)
    x, y = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        await devtools.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                            buttons=1 if kind == "mousePressed" else 0, clickCount=1)


async def settings_and_links(open_page, url, shots, timeout):
    """SETTINGS on the menu and in the pause panel opens the page's settings screen, whose
    changes the game keeps; Privacy opens its address in a new tab."""
    devtools = await open_page()
    await devtools.send("Page.navigate", url=url)
    await devtools.wait_for("the menu", lambda: _is(devtools, "scene", "1"), timeout)

    await devtools.click("MenuCanvas/SettingsBtn", timeout)
    await devtools.wait_for("the settings screen", lambda: devtools.evaluate(SETTINGS_SHOWN), timeout)
    if shots:
        await devtools.screenshot(os.path.join(shots, "settings.png"))
    # The player drags the effects volume to 40 % and the interface size up.
    await devtools.evaluate("""(function () {
      var set = function (id, v) { var i = document.getElementById(id); i.value = v;
                                   i.dispatchEvent(new Event('input', {bubbles: true})); };
      set('set-effects', 0.4); set('set-ui', 1.25);
    })()""")
    kept = await devtools.wait_for("the settings kept", lambda: _kept(devtools), timeout)
    await click_element(devtools, "set-done")
    await devtools.wait_for("the settings screen closed",
                            lambda: devtools.evaluate("!(" + SETTINGS_SHOWN + ")"), timeout)
    print(f"SETTINGS on the menu: the page's settings screen; kept {kept}")

    # A link: Privacy opens its address in a tab of its own.
    before = {t["targetId"] for t in (await open_page.browser.send("Target.getTargets"))["targetInfos"]}

    async def new_tab():
        infos = (await open_page.browser.send("Target.getTargets"))["targetInfos"]
        return next((t for t in infos if t["targetId"] not in before and t["type"] == "page"
                     and t["url"] not in ("", "about:blank")), None)

    await devtools.click("MenuCanvas/PrivacyBtn", timeout)
    opened = await devtools.wait_for("the privacy page in a new tab", new_tab, timeout)
    if not opened["url"].startswith("https://"):
        raise Failure(f"Privacy opened {opened['url']}")
    print(f"Privacy: a new tab at {opened['url']}")
    # The player reads it, closes it and is back in the game.
    await open_page.browser.send("Target.closeTarget", targetId=opened["targetId"])
    await devtools.send("Page.bringToFront")

    # In the grow room, the pause panel's SETTINGS opens the same screen.
    await devtools.click("MenuCanvas/PlayBtn", timeout)
    await devtools.wait_for("the gameplay scene", lambda: _is(devtools, "scene", "2"), timeout)
    await asyncio.sleep(3)
    await devtools.click("Canvas/PauseBtn", timeout)
    await devtools.click("Canvas/PausePanel/Window/Settings", timeout)
    await devtools.wait_for("the settings screen from the pause panel",
                            lambda: devtools.evaluate(SETTINGS_SHOWN), timeout)
    await devtools.send("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape",
                        windowsVirtualKeyCode=27)
    await devtools.send("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape",
                        windowsVirtualKeyCode=27)
    await devtools.wait_for("Esc closing the settings screen",
                            lambda: devtools.evaluate("!(" + SETTINGS_SHOWN + ")"), timeout)
    if not await devtools.query("rect Canvas/PausePanel/Window/Settings"):
        raise Failure("Esc on the settings screen closed the pause panel too")
    print("SETTINGS in the pause panel: the same screen; Esc closes it alone")

    # A game pad (the browser's gamepad interface, standard mapping): Start closes the pause,
    # the left stick pushed forward walks.
    await devtools.evaluate("""(function () {
      var pad = {id: 'smoke pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                 axes: [0, 0, 0, 0], buttons: []};
      for (var i = 0; i < 17; i++) pad.buttons.push({pressed: false, value: 0});
      window.smokePad = pad;
      navigator.getGamepads = function () { return [pad]; };
    })()""")
    await devtools.evaluate("smokePad.buttons[9] = {pressed: true, value: 1}")
    await asyncio.sleep(0.3)
    await devtools.evaluate("smokePad.buttons[9] = {pressed: false, value: 0}")
    await devtools.wait_for("Start closing the pause panel", lambda: _absent(
        devtools, "rect Canvas/PausePanel/Window/Settings"), timeout)
    start = [float(v) for v in (await devtools.query("pose Player")).split()]
    await devtools.evaluate("smokePad.axes = [0, -1, 0.6, 0]")
    await asyncio.sleep(1.5)
    await devtools.evaluate("smokePad.axes = [0, 0, 0, 0]")
    end = [float(v) for v in (await devtools.query("pose Player")).split()]
    walked = ((end[0] - start[0]) ** 2 + (end[2] - start[2]) ** 2) ** 0.5
    turned = abs((end[4] - start[4] + 180) % 360 - 180)
    if walked < 0.2 or turned < 1:
        raise Failure(f"the game pad did not move the player: walked {walked:.2f} m, turned {turned:.1f} deg")
    print(f"a game pad: Start closed the pause, the sticks walked {walked:.2f} m and turned {turned:.1f} deg")

    # A laptop's mouse: a click on the view (off the HUD) locks the pointer, which then looks
    # around; Esc gives it back.
    locked = "document.pointerLockElement === document.getElementById('canvas')"
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        await devtools.send("Input.dispatchMouseEvent", type=kind, x=640, y=420, button="left",
                            buttons=1 if kind == "mousePressed" else 0, clickCount=1)
    await devtools.wait_for("the pointer locked", lambda: devtools.evaluate(locked), timeout)
    start = [float(v) for v in (await devtools.query("pose Player")).split()]
    for step in range(10):
        await devtools.evaluate("document.dispatchEvent(new MouseEvent('mousemove', "
                                "{movementX: 20, movementY: 0, bubbles: true}))")
        await asyncio.sleep(0.05)
    end = [float(v) for v in (await devtools.query("pose Player")).split()]
    turned = abs((end[4] - start[4] + 180) % 360 - 180)
    if turned < 1:
        raise Failure(f"the locked mouse did not turn the view ({turned:.1f} deg)")
    await devtools.evaluate("document.exitPointerLock()")
    await devtools.wait_for("the pointer given back", lambda: devtools.evaluate("!(" + locked + ")"),
                            timeout)
    print(f"mouse look: a click on the view locked the pointer, which turned the view {turned:.1f} deg")
    return devtools


async def key(devtools, kind, code, text=""):
    """A key as the keyboard sends it: kind keyDown or keyUp, code such as KeyW."""
    name = text or code
    await devtools.send("Input.dispatchKeyEvent", type=kind, key=name, code=code,
                        windowsVirtualKeyCode=ord(name.upper()) if len(name) == 1 else 0)


async def yaw_pitch(devtools, path):
    """The player's heading and the view's pitch, degrees."""
    pose = [float(v) for v in (await devtools.query("pose " + path)).split()]
    return pose[4], pose[3]


async def look_at(devtools, camera, target, done, timeout):
    """Turns the view with a finger dragged on the look area, as a player does, until `done`:
    first round to the target's heading (the drag's degrees per pixel measured as it goes), then
    down and up in small steps."""
    to = [float(v) for v in (await devtools.query("pose " + target)).split()]
    here = [float(v) for v in (await devtools.query("pose " + camera)).split()]
    want = math.degrees(math.atan2(to[0] - here[0], to[2] - here[2]))
    x, y = 960.0, 300.0

    async def drag(dx, dy, steps=8):
        await devtools.touch("touchStart", [(2, x, y)])
        for i in range(1, steps + 1):
            await devtools.touch("touchMove", [(2, x + dx * i / steps, y + dy * i / steps)])
            await asyncio.sleep(0.03)
        await devtools.touch("touchEnd", [])
        await asyncio.sleep(0.15)

    per_px = None
    for _ in range(8):
        yaw, _ = await yaw_pitch(devtools, camera)
        off = (want - yaw + 180) % 360 - 180
        if abs(off) < 2 or await done():
            break
        px = max(-250.0, min(250.0, off / per_px if per_px else (40.0 if off > 0 else -40.0)))
        await drag(px, 0)
        turned = ((await yaw_pitch(devtools, camera))[0] - yaw + 180) % 360 - 180
        if abs(turned) > 0.2:
            per_px = turned / px
    for dy in [0] + [12] * 12 + [-12] * 24:
        if await done():
            return
        if dy:
            await drag(0, dy, 3)
    raise Failure(f"the view never came onto {target}")


# At the start of every document of the pot check's page, before the game can open it: what the
# browser's storage holds of the data folder (each file's bytes in base64), so the check sees
# exactly what the reload found, whatever the game does with it next.
RESTORED_SNAPSHOT = """(function () {
  if (typeof indexedDB === 'undefined') return;
  window.smokeRestored = new Promise(function (done) {
    var open = indexedDB.open('/data');
    open.onerror = function () { done(null); };
    open.onsuccess = function () {
      var db = open.result, out = {};
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(out); return; }
      var t = db.transaction(['FILE_DATA'], 'readonly');
      t.objectStore('FILE_DATA').openCursor().onsuccess = function (e) {
        var c = e.target.result;
        if (!c) return;
        if (c.value.contents) {
          var bytes = c.value.contents, text = '';
          for (var i = 0; i < bytes.length; i += 8192)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
          out[c.key] = btoa(text);
        }
        c.continue();
      };
      t.oncomplete = function () { done(out); };
      db.close();  // once its transaction is done: the game's own opening waits for that
    };
  });
})();"""

# Armed before the click that places the pot: at the first frame whose store has the pot off
# the stock, the data folder as the game has it goes to the tab's session storage, and the page
# reloads DELAY ms later (at once for 0; not at all for a negative DELAY).
RELOAD_AFTER_PLACING = """(function (delay) {
  var ask = function (q) { return Module.ccall('canopy_query', 'string', ['string'], [q]); };
  var watch = function () {
    if (!/(^|\\n)TotalPot0=0(\\n|$)/.test(ask('stored'))) { requestAnimationFrame(watch); return; }
    sessionStorage.setItem('smokePlaced', JSON.stringify({files: ask('files')}));
    window.smokePlaced = 1;
    if (delay > 0) setTimeout(function () { location.reload(); }, delay);
    else if (delay === 0) location.reload();
  };
  requestAnimationFrame(watch);
})(%d)"""

# The game's own view, asked in one go (no frame can come between the answers).
GAME_VIEW = """(function () {
  if (typeof Module === 'undefined' || !Module.calledRun || !Module._canopy_query) return null;
  var ask = function (q) { return Module.ccall('canopy_query', 'string', ['string'], [q]); };
  var scene = ask('scene');
  return scene ? JSON.stringify([scene, ask('files'), ask('stored')]) : null;
})()"""

# Reloads this long after the frame that places the pot: at once, within the copy's usual time,
# and after it.
POT_RELOAD_DELAYS_MS = (0, 40, 120, 300)


def fnv1a(data):
    """The page's "files" hash (FNV-1a, 32 bits) of some bytes."""
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def restored_store(snapshot):
    """TotalPot0 and the first shelf's committed text in the store the reload found, from its
    bytes in a snapshot of the browser's storage (None where missing)."""
    import sqlite3
    data = snapshot.get("/data/prefs.db")
    if not data:
        return None, None
    with tempfile.TemporaryDirectory(prefix="canopy-web-smoke-store.") as folder:
        path = os.path.join(folder, "prefs.db")
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        with sqlite3.connect(path) as db:
            pots = db.execute("SELECT v FROM kv WHERE k = 'TotalPot0'").fetchone()
            shelf = db.execute("SELECT text FROM files WHERE name = 'PotNumber0'").fetchone()
    return (pots[0] if pots else None), (shelf[0] if shelf else None)


async def place_pot(devtools, timeout, delay_ms):
    """From the menu, a new player walks in, looks at a shelf place, buys a pot in the market as
    the guide leads and places it; the page reloads `delay_ms` after the frame that placed it
    (None: it does not, and this returns once the placing is seen)."""
    await devtools.click("MenuCanvas/PlayBtn", timeout)
    await devtools.wait_for("the gameplay scene", lambda: _is(devtools, "scene", "2"), timeout)
    await asyncio.sleep(2)
    # Forward on the keyboard into the room, to the guide's first stop.
    await key(devtools, "keyDown", "KeyW", "w")
    await asyncio.sleep(1.5)
    await key(devtools, "keyUp", "KeyW", "w")
    await asyncio.sleep(1)
    hand = "rect Canvas/TutorialHints/HandOnMarket"
    await look_at(devtools, "Player", "GrowRoom/Shelf0/Place3", lambda: devtools.query(hand), timeout)
    # The interaction button (E) on the place opens the pot panel; its card, with no pot in
    # stock, opens the market, where a pot is bought; back on the panel the card places it.
    await key(devtools, "keyDown", "KeyE", "e")
    await asyncio.sleep(0.2)
    await key(devtools, "keyUp", "KeyE", "e")
    card = "Canvas/PotUI/Window/Content/PotUI/Button"
    await devtools.click(card, timeout)
    await devtools.click("Canvas/StorePanel/Window/Strip/Content/Pots/Pot0/Buy", timeout)
    await devtools.wait_for("the pot in stock", lambda: _is_stored(devtools, "TotalPot0", "1"), timeout)
    await devtools.click("Canvas/StorePanel/Window/Close", timeout)
    await devtools.evaluate("window.smokeRound = 1; sessionStorage.removeItem('smokePlaced');")
    await devtools.evaluate(RELOAD_AFTER_PLACING % (-1 if delay_ms is None else delay_ms))
    await devtools.click(card, timeout)
    if delay_ms is None:
        await devtools.wait_for("the pot placed", lambda: devtools.evaluate("window.smokePlaced"), timeout)
        return
    await devtools.wait_for("the reload after placing the pot", lambda: devtools.evaluate_across_reload(
        "window.smokeRound === undefined && window.smokeRestored ? 1 : 0"), timeout)


async def restored_pot(devtools, when):
    """What the page's reload (or a new visit) found in the browser's storage: the pot on the
    shelf and its stock spent, else a failure. The committed shelf file's "files" line."""
    snapshot = (await devtools.send("Runtime.evaluate", expression="window.smokeRestored",
                                    awaitPromise=True, returnByValue=True))["result"].get("value")
    if snapshot is None:
        raise Failure(f"{when}: the browser's storage could not be read")
    pots, text = restored_store(snapshot)
    if pots != 0 or len(_pots(text)) != 1:
        raise Failure(f"{when} found stock {pots} and on the shelf {text}")
    return f"/data/PotNumber0 {fnv1a(text.encode())}"


async def pot_kept(open_page, url, shots, timeout):
    """A new player places a pot and the page reloads at once, or a few frames later, or once
    the copy has surely finished, with no pause, and last the tab closes at once: every time
    what the browser's storage gives the next start holds the pot on its shelf and the stock it
    was paid from spent (the store's one commit of both), and the game starts on it. (The
    unfinished tutorial then starts again at the menu, as the game does after every restart
    until it is done: that wipes the room and the stock together, so each round places a pot
    anew.)"""
    devtools = await open_page()
    await devtools.send("Page.addScriptToEvaluateOnNewDocument", source=RESTORED_SNAPSHOT)
    await devtools.send("Page.navigate", url=url)
    for delay in POT_RELOAD_DELAYS_MS:
        await place_pot(devtools, timeout, delay)
        placed = json.loads(await devtools.evaluate("sessionStorage.getItem('smokePlaced')") or "null")
        shelf = placed and _shelf_file(placed["files"])
        if not shelf:
            raise Failure("no shelf file in the frame that placed the pot")
        committed = await restored_pot(devtools, f"a reload {delay} ms after placing the pot")
        # The game's own start on it: the shelf's file put back from the store, the stock spent
        # (read while the splash is still up, before the menu starts the tutorial again).
        scene, files, values = json.loads(await devtools.wait_for(
            "the game after the reload", lambda: devtools.evaluate_across_reload(GAME_VIEW), timeout))
        seen = "not looked at: the menu was already up"
        if scene == "0":
            if _shelf_file(files) != committed or stored(values).get("TotalPot0") != "0":
                raise Failure(f"the game, {delay} ms after placing the pot, restarted without it: "
                              f"{_shelf_file(files)} (committed {committed}), "
                              f"stock {stored(values).get('TotalPot0')}")
            seen = "the pot on its shelf, the stock spent"
        print(f"reloaded {delay} ms after the frame that placed the pot: the storage holds the pot "
              f"on its shelf and the stock spent; the game restarted with {seen}")
        await devtools.wait_for("the menu after the reload", lambda: _is(devtools, "scene", "1"), timeout)
    # The tab closed as soon as the pot is seen placed: the next visit finds it.
    await place_pot(devtools, timeout, None)
    await open_page.browser.send("Target.closeTarget", targetId=devtools.target_id)
    print("closed the tab as soon as the pot was placed")
    devtools = await open_page(same_profile=True)
    await devtools.send("Page.addScriptToEvaluateOnNewDocument", source=RESTORED_SNAPSHOT)
    await devtools.send("Page.navigate", url=url)
    await devtools.wait_for("the page in a new tab", lambda: devtools.evaluate("window.smokeRestored ? 1 : 0"),
                            timeout)
    await restored_pot(devtools, "a new tab after the one that placed the pot closed")
    print("a new tab finds the pot on its shelf and the stock spent")
    return devtools


def _pots(shelf_text):
    """The pots in a shelf file's text (its shelves' records), [] for none."""
    if not shelf_text:
        return []
    return [pot for shelf in json.loads(shelf_text).get("Items", []) for pot in shelf.get("ShelfPotData", [])]


def _shelf_file(files):
    """The first shelf's file and its hash in a "files" answer, None without one."""
    return next((line for line in files.splitlines() if line.split(" ")[0].endswith("/PotNumber0")),
                None)


async def _is_stored(devtools, name, value):
    return stored(await devtools.query("stored")).get(name) == value


async def _absent(devtools, question):
    return not await devtools.query(question)


async def _kept(devtools):
    values = stored(await devtools.query("stored"))
    if values.get("Settings.EffectsVolume", "").startswith("0.4") and values.get(
            "Settings.UiScale", "").startswith("1.25"):
        return f"EffectsVolume={values['Settings.EffectsVolume']} UiScale={values['Settings.UiScale']}"
    return None


FRAME_P95 = """new Promise(function (done) {
  var times = [], last = 0;
  function step(now) {
    if (last) times.push(now - last);
    last = now;
    if (times.length < 180) { requestAnimationFrame(step); return; }
    times.sort(function (a, b) { return a - b; });
    done(times[Math.floor(times.length * 0.95)]);
  }
  requestAnimationFrame(step);
})"""


async def frame_p95(devtools):
    """The 95th percentile of 180 frame intervals, ms."""
    result = await devtools.send("Runtime.evaluate", expression=FRAME_P95, awaitPromise=True,
                                 returnByValue=True)
    return result.get("result", {}).get("value") or 0


async def first_frame(devtools, timeout):
    """Milliseconds from the navigation's start to the game's first frame."""
    return await devtools.wait_for("the first frame", lambda: devtools.evaluate(
        "(typeof Module !== 'undefined' && Module.firstFrameAt) ? Module.firstFrameAt : 0"), timeout)


async def offline(open_page, url, shots, timeout):
    """Installable, and offline after the first load: the manifest and icons are there, the files
    come gzip-encoded, and once the service worker holds the page, a reload with the server gone
    plays the game from its cache."""
    server = serve(open_page.folder)
    own = f"http://127.0.0.1:{server.server_port}/index.html"
    base = own.rsplit("/", 1)[0]
    try:
        manifest = json.load(urllib.request.urlopen(base + "/manifest.webmanifest"))
        if manifest.get("orientation") != "landscape" or manifest.get("display") != "fullscreen" or \
                {i["sizes"] for i in manifest["icons"]} != {"192x192", "512x512"}:
            raise Failure(f"the manifest: {manifest}")
        for icon in ("favicon.ico", "icon-192.png", "icon-512.png"):
            urllib.request.urlopen(base + "/" + icon).read()
        request = urllib.request.Request(base + "/canopy-web.wasm", headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as reply:
            wire = len(reply.read())
            if reply.headers.get("Content-Encoding") != "gzip" or \
                    reply.headers.get("Content-Type") != "application/wasm":
                raise Failure(f"the wasm came as {dict(reply.headers)}")
        print(f"installable: manifest and icons; the wasm over the wire gzip-encoded, {wire} B")

        devtools = await open_page()
        await devtools.send("Page.navigate", url=own)
        cold = await first_frame(devtools, timeout)
        await devtools.wait_for("the service worker holding the page", lambda: devtools.evaluate(
            "navigator.serviceWorker && navigator.serviceWorker.controller ? 1 : 0"), timeout)
        await devtools.send("Page.reload")
        await asyncio.sleep(0.5)
        cached = await first_frame(devtools, timeout)
    finally:
        server.shutdown()
        server.server_close()
    # The network gone: the reload still plays.
    await devtools.send("Page.reload")
    await asyncio.sleep(0.5)
    await first_frame(devtools, timeout)
    await devtools.wait_for("the menu offline", lambda: _is(devtools, "scene", "1"), timeout)
    print(f"offline: with the server gone a reload plays from the service worker's cache")
    print(f"first frame: {cold:.0f} ms after navigating, cold; {cached:.0f} ms from the cache")
    return devtools


async def _is(devtools, question, value):
    return (await devtools.query(question)) == value


# The checks after the first one (play), each on a page in a profile of its own.
CHECKS = {"play": None, "no-storage": without_storage, "storage-full": storage_full,
          "turned": turned_phone, "pot": pot_kept, "settings": settings_and_links, "offline": offline}


def serve(folder):
    """The page served as tools/serve-web.sh serves it (tools/web_server.py), on a port of its own."""
    found = importlib.util.spec_from_file_location(
        "web_server", os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_server.py"))
    web_server = importlib.util.module_from_spec(found)
    found.loader.exec_module(web_server)
    server = web_server.server(folder, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--screenshots")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--verbose", action="store_true", help="print the page's console")
    parser.add_argument("--only", choices=sorted(CHECKS), help="one check alone")
    args = parser.parse_args()
    in_ci = bool(os.environ.get("CI"))

    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    try:
        import websockets  # noqa: F401  (Debian's python3-websockets)
    except ImportError:
        browser = None
    if not browser:
        print("web-smoke: no chromium (or python3-websockets): " + ("failing in CI" if in_ci else "skipped"))
        return 1 if in_ci else SKIP
    if not os.path.isfile(os.path.join(args.page, "canopy-web.js")):
        print(f"web-smoke: no page in {args.page} (tools/build-web.sh builds it)")
        return 1
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_port}/index.html"
    profile = tempfile.mkdtemp(prefix="canopy-web-smoke.")
    command = [browser, "--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
               "--enable-unsafe-swiftshader", "--remote-debugging-port=0", "--user-data-dir=" + profile,
               "--window-size=1280,720", "--no-first-run", "--no-default-browser-check", "--mute-audio",
               "--autoplay-policy=no-user-gesture-required", "about:blank"]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    chromium = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        port = None
        for line in chromium.stderr:
            if "DevTools listening on ws://" in line:
                port = int(line.split("ws://", 1)[1].split("/", 1)[0].rsplit(":", 1)[1])
                break
        if port is None:
            print("web-smoke: chromium did not start")
            return 1
        threading.Thread(target=lambda: [None for _ in chromium.stderr], daemon=True).start()
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        target = next(p for p in pages if p["type"] == "page")
        browser_url = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version"))[
            "webSocketDebuggerUrl"]

        async def run():
            import websockets
            opened = []

            async def connect(socket_url):
                socket = await websockets.connect(socket_url, max_size=64 << 20)
                devtools = DevTools(socket)
                opened.append(devtools)
                return devtools

            browser_devtools = await connect(browser_url)

            async def open_page(same_profile=False):
                """A page of its own, in a profile of its own (storage, service workers), its events
                on and its window a laptop's; with same_profile, a new tab in the last page's
                profile."""
                if same_profile and open_page.contexts:
                    context = open_page.contexts[-1]
                else:
                    context = (await browser_devtools.send("Target.createBrowserContext"))["browserContextId"]
                    open_page.contexts.append(context)
                made = await browser_devtools.send("Target.createTarget", url="about:blank",
                                                   browserContextId=context)
                devtools = await connect(f"ws://127.0.0.1:{port}/devtools/page/{made['targetId']}")
                devtools.target_id = made["targetId"]
                await devtools.send("Runtime.enable")
                await devtools.send("Page.enable")
                # A laptop's window unless the check says otherwise.
                await devtools.send("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                                    deviceScaleFactor=1, mobile=False)
                return devtools

            open_page.browser = browser_devtools
            open_page.contexts = []
            open_page.folder = args.page

            try:
                if not args.only or args.only == "play":
                    devtools = await connect(target["webSocketDebuggerUrl"])
                    await play(devtools, url, args.screenshots, args.timeout)
                    await devtools.send("Page.navigate", url="about:blank")  # no more frames
                for name, check in CHECKS.items():
                    if check and (not args.only or args.only == name):
                        await check(open_page, url, args.screenshots, args.timeout)
                        # Its pages and profile go, so they draw no frames under the next check.
                        for context in open_page.contexts:
                            await browser_devtools.send("Target.disposeBrowserContext",
                                                        browserContextId=context)
                        open_page.contexts.clear()
            finally:
                # The pages' own logs: the game's error lines land there.
                for devtools in opened:
                    if args.verbose or devtools.exceptions:
                        for line in devtools.console:
                            print("page " + line)
                for devtools in opened:
                    await devtools.socket.close()

        asyncio.run(run())
        print("web-smoke: passed")
        return 0
    except Failure as failure:
        print(f"web-smoke: FAILED: {failure}")
        return 1
    finally:
        chromium.terminate()
        try:
            chromium.wait(10)
        except subprocess.TimeoutExpired:
            chromium.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
