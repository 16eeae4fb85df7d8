// The page's side of the window tests' driver, run before the test program starts. The program
// takes the editor's place in the page: its test bodies wait for the page under ASYNCIFY, so an
// event the page passes on cannot run the window's handlers at once (a second suspended call
// would overwrite the first's saved stack). The page's calls of the program's entry points are
// kept here instead, and the driver runs them in its own call, in the order they came. Input
// that the browser must act on itself (focus, Tab, Enter and Space on a button) comes from the
// harness as trusted input, through the DevTools protocol: the program asks for it over HTTP.
"use strict";

var MorvaneDriver = (() => {
  const calls = [];
  const output = [];
  const EntryPoints = ["morvane_mouse", "morvane_click", "morvane_key", "morvane_scroll_by",
                       "morvane_scroll_drag", "morvane_wheel"];

  function keep(name, args) {
    calls.push({ name, args });
  }

  // The next call kept, as its entry point's number and its numbers; -1 when none is left.
  function takeCall(into) {
    const call = calls.shift();
    if (!call) {
      return -1;
    }
    call.args.forEach((value, i) => (HEAPF64[(into >> 3) + i] = Number(value)));
    const number = EntryPoints.indexOf(call.name);
    if (number < 0) {
      console.error("the page called " + call.name);
      return EntryPoints.length;
    }
    return number;
  }

  // Asks the harness to run DevTools protocol commands in turn; their results come back.
  async function request(path, body) {
    body.output = output.splice(0);
    const response = await fetch(path, { method: "POST", body: JSON.stringify(body) });
    if (!response.ok) {
      throw new Error(`the harness answered ${response.status} to ${path}`);
    }
    return response.json();
  }

  async function send(commands) {
    return request("/driver", { commands });
  }

  // The program's entry points as the page calls them: ccall for what may wait, the export
  // itself for what never does.
  function start() {
    for (const name of EntryPoints) {
      Module["_" + name] = (...args) => keep(name, args);
    }
    Module.ccall = (name, returns, types, args) => keep(name, args);
    Morvane.started();
  }

  function control(name) {
    const index = Morvane.elements.findIndex(
      (c) => c && c.kind !== "form" && c.element.dataset.name === name);
    if (index < 0) {
      throw new Error("no control " + name);
    }
    return Object.assign({ id: index }, Morvane.elements[index]);
  }

  // A picture box's client area is its client element; other controls have no frame of their
  // own apart from their element.
  function clientOf(name) {
    const c = control(name);
    return c.kind === "box" ? c.client : c.element;
  }

  // The mouse as the browser reports it for a step of the tests: a press of a second button
  // or the release of one of two is a move with that button.
  function pointerType(action, button, held) {
    if (action === 0) {
      return held & ~button ? "pointermove" : "pointerdown";
    }
    if (action === 2) {
      return held ? "pointermove" : "pointerup";
    }
    return "pointermove";
  }

  const DomButtons = { 0: -1, 1: 0, 2: 2, 4: 1 };

  function pointer(name, action, x, y, button, held) {
    const c = control(name);
    const area = c.canvas.getBoundingClientRect();
    c.element.dispatchEvent(new PointerEvent(pointerType(action, button, held), {
      bubbles: true, cancelable: true, composed: true, pointerId: 1, pointerType: "mouse",
      isPrimary: true, clientX: area.left + x, clientY: area.top + y,
      button: action === 1 ? -1 : DomButtons[button], buttons: held }));
  }

  // ---- The page's message boxes ------------------------------------------------------------------

  const answers = [];
  let boxesAnswered = 0;

  new MutationObserver(() => {
    const box = document.querySelector("dialog[open]");
    if (!box || answers.length === 0 || box.dataset.answering) {
      return;
    }
    box.dataset.answering = "yes";
    const button = box.querySelector(`button[value="${answers.shift()}"]`);
    // The click closes the box, and the program goes on before the harness answers.
    ++boxesAnswered;
    clickAt(...middle(button.getBoundingClientRect())).then(() => delete box.dataset.answering);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["open"] });

  // ---- The window, as the page shows it ------------------------------------------------------

  // A copy of an object with more properties (the build's JavaScript optimiser reads no spread
  // in object literals).
  const with_ = (object, more) => Object.assign({}, object, more);

  const windowElement = () => document.getElementById("morvane");

  // Trusted input: the left button pressed and let go at a point of the page.
  function clickAt(x, y) {
    const at = { x, y, button: "left", clickCount: 1 };
    return send([["Input.dispatchMouseEvent", with_(at, { type: "mousePressed", buttons: 1 })],
                 ["Input.dispatchMouseEvent", with_(at, { type: "mouseReleased", buttons: 0 })]]);
  }

  const middle = (r) => [r.left + r.width / 2, r.top + r.height / 2];

  const api = {
    caption: () => windowElement().getAttribute("aria-label") || "",

    clientArea: () => {
      const r = windowElement().getBoundingClientRect();
      return [r.width, r.height];
    },

    parentOf: (name) => {
      const parent = control(name).element.parentElement;
      if (parent === windowElement()) {
        return "window";
      }
      return parent.classList.contains("client") ? parent.parentElement.dataset.name
                                                 : "(an element that is no control's client area)";
    },

    // Where the page shows the control in its parent's client area; a control not shown is
    // where its style puts it.
    placement: (name) => {
      const element = control(name).element;
      if (element.getClientRects().length === 0) {
        const s = element.style;
        return [s.left, s.top, s.width, s.height].map((v) => Math.round(parseFloat(v)));
      }
      const r = element.getBoundingClientRect();
      const p = element.parentElement.getBoundingClientRect();
      return [r.left - p.left, r.top - p.top, r.width, r.height].map(Math.round);
    },

    visible: (name) => control(name).element.checkVisibility(),

    text: (name) => {
      const element = control(name).element;
      return element.tagName === "INPUT" ? element.value : element.textContent;
    },

    setText: (name, text) => {
      const element = control(name).element;
      if (element.tagName !== "INPUT") {
        return false;
      }
      element.value = text;
      return true;
    },

    click: (name) => clickAt(...middle(control(name).element.getBoundingClientRect())),

    // part: 0 the down arrow, 1 the up arrow, 2 the track below the thumb, 3 above it.
    clickScrollBar: (part) => {
      const bar = control("ScrollBar");
      const r = (element) => element.getBoundingClientRect();
      const [x] = middle(r(bar.element));
      const ys = [(r(bar.down).top + r(bar.down).bottom) / 2,
                  (r(bar.up).top + r(bar.up).bottom) / 2,
                  (r(bar.thumb).bottom + r(bar.down).top) / 2,
                  (r(bar.up).bottom + r(bar.thumb).top) / 2];
      return clickAt(x, ys[part]);
    },

    // The named controls in the order of the page, which Tab follows.
    tabOrder: (names) => names.split(" ").map((name) => control(name).element)
      .sort((a, b) => (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1))
      .map((element) => element.dataset.name).join(" "),

    shapeColour: (name) => {
      const colour = getComputedStyle(control(name).element).borderTopColor;
      const [red, green, blue] = colour.match(/\d+/g).map(Number);
      return red << 16 | green << 8 | blue;
    },

    shapeBorder: (name) =>
      Math.round(parseFloat(getComputedStyle(control(name).element).borderTopWidth)),

    // The browser sends a wheel turn to the element under the pointer, its delta in 120ths of a
    // notch as wheelDeltaY. The DevTools protocol's wheel makes every turn a whole notch, so
    // the turn is dispatched here, as the browser would.
    wheel: (name, delta) => {
      const r = control(name).element.getBoundingClientRect();
      const x = r.left + 8;
      const y = r.top + 8;
      document.elementFromPoint(x, y).dispatchEvent(new WheelEvent("wheel", {
        bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y,
        deltaY: -delta * 100 / 120, wheelDeltaY: delta }));
    },

    pointer,

    // Trusted mouse input at (x, y) of a surface: the browser picks the element it goes to.
    // A move names a button held, or the browser takes the buttons for let go.
    mouseThroughWindow: (name, action, x, y, button, held) => {
      const area = control(name).canvas.getBoundingClientRect();
      const names = { 0: "none", 1: "left", 2: "right", 4: "middle" };
      const moved = held & 1 ? 1 : held & 2 ? 2 : held & 4;
      return send([["Input.dispatchMouseEvent", {
        type: ["mousePressed", "mouseMoved", "mouseReleased"][action],
        x: area.left + x, y: area.top + y, button: names[action === 1 ? moved : button],
        buttons: held, clickCount: action === 1 ? 0 : 1 }]]);
    },

    // key: the test's Key; modifiers as the protocol counts them (2 Ctrl, 8 Shift).
    key: (key, modifiers) => {
      const keys = [
        { key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 },
        { key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 },
        { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
        { key: "Enter", code: "NumpadEnter", windowsVirtualKeyCode: 13, text: "\r", location: 3 },
        { key: " ", code: "Space", windowsVirtualKeyCode: 32, text: " " },
        { key: "ArrowDown", code: "ArrowDown", windowsVirtualKeyCode: 40 },
        { key: "PageDown", code: "PageDown", windowsVirtualKeyCode: 34 },
        { key: "PageUp", code: "PageUp", windowsVirtualKeyCode: 33 },
        { key: "End", code: "End", windowsVirtualKeyCode: 35 },
      ];
      const typed = with_(keys[key], { modifiers });
      const up = with_(typed, { type: "keyUp" });
      delete up.text;
      return send([["Input.dispatchKeyEvent",
                    with_(typed, { type: typed.text ? "keyDown" : "rawKeyDown" })],
                   ["Input.dispatchKeyEvent", up]]);
    },

    ctrlKey: (letter, shift, repeated) => {
      const capital = String.fromCharCode(letter);
      const typed = { key: shift ? capital : capital.toLowerCase(), code: "Key" + capital,
                      windowsVirtualKeyCode: letter, modifiers: shift ? 10 : 2 };
      return send([["Input.dispatchKeyEvent", with_(typed, { type: "rawKeyDown",
                                                   autoRepeat: repeated })],
                   ["Input.dispatchKeyEvent", with_(typed, { type: "keyUp" })]]);
    },

    // Characters typed where the focus is, each pressed and let go.
    type: (characters) => send(Array.from(characters).flatMap((character) => {
      const capital = character.toUpperCase();
      const typed = { key: character, windowsVirtualKeyCode: capital.charCodeAt(0),
                      code: /[0-9]/.test(character) ? "Digit" + character : "Key" + capital };
      return [["Input.dispatchKeyEvent", with_(typed, { type: "keyDown", text: character })],
              ["Input.dispatchKeyEvent", with_(typed, { type: "keyUp" })]];
    })),

    // The caret before the character at, without a click, which would put it where it lands.
    caretAt: (name, at) => {
      const field = control(name).element;
      field.focus();
      field.setSelectionRange(at, at);
    },

    // What the label cuts off of a text in its font: the text is put in for the measure only.
    whatIsCut: (name, text) => {
      const element = control(name).element;
      const before = element.textContent;
      element.textContent = text;
      const range = document.createRange();
      range.selectNodeContents(element);
      const ink = range.getBoundingClientRect();
      const room = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      const width = room.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const cut = [];
      if (range.getClientRects().length > 1 || ink.height > room.height) {
        cut.push(`${range.getClientRects().length} lines of ${Math.ceil(ink.height)} rows in ` +
                 `${room.height}`);
      }
      if (Math.ceil(ink.width) > width) {
        cut.push(`${Math.floor(width)} columns shown of ${Math.ceil(ink.width)}`);
      }
      element.textContent = before;
      return cut.join(", ");
    },

    // The value the thumb stands for where the page shows it, and the scroll bar's settings:
    // vertical, minimum, maximum, the value at the bottom of the track, the value.
    thumbValue: (top) => {
      const bar = control("ScrollBar");
      const arrow = bar.up.getBoundingClientRect().height;
      const room = bar.element.getBoundingClientRect().height - 2 * arrow -
                   bar.thumb.getBoundingClientRect().height;
      const minimum = Number(bar.element.getAttribute("aria-valuemin"));
      const maximum = Number(bar.element.getAttribute("aria-valuemax"));
      const at = top === undefined
        ? bar.thumb.getBoundingClientRect().top - bar.element.getBoundingClientRect().top : top;
      return minimum + Math.round((at - arrow) * (maximum - minimum) / room);
    },

    scrollBarSettings: () => {
      const bar = control("ScrollBar");
      const r = bar.element.getBoundingClientRect();
      const arrow = bar.up.getBoundingClientRect().height;
      const bottom = r.height - arrow - bar.thumb.getBoundingClientRect().height;
      return [bar.element.getAttribute("aria-orientation") === "vertical" && r.height > r.width,
              Number(bar.element.getAttribute("aria-valuemin")),
              Number(bar.element.getAttribute("aria-valuemax")),
              api.thumbValue(bottom),
              Number(bar.element.getAttribute("aria-valuenow"))].map(Number);
    },

    // The left button pressed on the middle of the thumb and moved by so many pixels; then let
    // go there.
    thumbDown: (by) => {
      const [x, y] = middle(control("ScrollBar").thumb.getBoundingClientRect());
      const at = { x, button: "left", buttons: 1 };
      return send([["Input.dispatchMouseEvent", with_(at, { type: "mousePressed", y,
                                                            clickCount: 1 })],
                   ["Input.dispatchMouseEvent", with_(at, { type: "mouseMoved", y: y + by })]]);
    },

    thumbUp: () => {
      const [x, y] = middle(control("ScrollBar").thumb.getBoundingClientRect());
      return send([["Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left",
                                                  buttons: 0, clickCount: 1 }]]);
    },

    // The name the browser's accessibility tree gives the control, or the window's element.
    accessibleName: async (name) => {
      const selector = name === "frmMorvane" ? "#morvane" : `#morvane [data-name="${name}"]`;
      const root = (await send([["DOM.getDocument", { depth: 0 }]]))[0].root.nodeId;
      const node = (await send([["DOM.querySelector", { nodeId: root, selector }]]))[0].nodeId;
      const nodes = (await send([["Accessibility.getPartialAXTree",
                                  { nodeId: node, fetchRelatives: false }]]))[0].nodes;
      return nodes.length && nodes[0].name ? String(nodes[0].name.value) : "(no name)";
    },

    // The next message box the page shows is answered by a click on one of its buttons, as the
    // user makes it: "yes", "no" or "ok".
    answerNextBox: (button) => {
      answers.push(button);
    },

    boxesAnswered: () => boxesAnswered,

    // A new window's boxes: none to answer, none answered.
    forgetBoxes: () => {
      answers.length = 0;
      boxesAnswered = 0;
    },

    // Chromium lets a page stop no caret's blinking: the fields' caret is hidden instead, so a
    // picture shows the focus by the ring alone, whenever it is taken.
    hideCaret: (hidden) => {
      let style = document.getElementById("driver-caret");
      if (hidden && !style) {
        style = document.createElement("style");
        style.id = "driver-caret";
        style.textContent = "#morvane input { caret-color: transparent; }";
        document.head.appendChild(style);
      } else if (!hidden && style) {
        style.remove();
      }
    },

    focused: () => {
      const element = document.activeElement;
      if (!element || element === document.body) {
        return "(none)";
      }
      return element.dataset.name || element.id || element.tagName;
    },

    focus: (name) => control(name).element.focus(),

    // The page's next task: what it has queued runs first.
    settle: () => new Promise((resolve) => setTimeout(resolve, 0)),

    // A screenshot of the control's client area, at one pixel per CSS pixel, as RGBA.
    screenshot: async (name) => {
      const r = clientOf(name).getBoundingClientRect();
      const [shot] = await send([["Page.captureScreenshot", {
        format: "png", clip: { x: r.left, y: r.top, width: r.width, height: r.height, scale: 1 } }]]);
      const bytes = Uint8Array.from(atob(shot.data), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                              { colorSpaceConversion: "none",
                                                premultiplyAlpha: "none" });
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      return context.getImageData(0, 0, picture.width, picture.height);
    },
  };

  // ---- The browser's own files -----------------------------------------------------------------

  // "/" and "\" both separate folders of the browser's own file system.
  const namesIn = (path) => path.split(/[\\/]/).filter((part) => part !== "");

  async function folderAt(names, create = false) {
    let folder = await navigator.storage.getDirectory();
    for (const part of names) {
      folder = await folder.getDirectoryHandle(part, { create });
    }
    return folder;
  }

  // A folder's entries as [name, handle] (the build's JavaScript optimiser reads no for await, nor
  // await or patterns in a for).
  async function listed(folder) {
    const entries = [];
    const walk = folder.entries();
    let next = await walk.next();
    while (!next.done) {
      entries.push(next.value);
      next = await walk.next();
    }
    return entries;
  }

  Object.assign(api, {
    // Into a folder that is there; false otherwise.
    putFile: async (path, bytes) => {
      const names = namesIn(path);
      const name = names.pop();
      try {
        const handle = await (await folderAt(names)).getFileHandle(name, { create: true });
        const stream = await handle.createWritable();
        await stream.write(bytes);
        await stream.close();
        return true;
      } catch (error) {
        console.error(error);
        return false;
      }
    },

    makeFolder: async (path) => {
      try {
        await folderAt(namesIn(path), true);
        return true;
      } catch (error) {
        console.error(error);
        return false;
      }
    },

    // 0 nothing, 1 a file, 2 a folder.
    entry: async (path) => {
      const names = namesIn(path);
      const name = names.pop();
      try {
        const folder = await folderAt(names);
        if (name === undefined) {
          return 2;
        }
        const found = (await listed(folder)).find((entry) => entry[0] === name);
        if (found) {
          return found[1].kind === "file" ? 1 : 2;
        }
      } catch (error) {
        // A folder on the way is not there.
      }
      return 0;
    },

    // The folder's entries, each as its name, a NUL, "f" or "d", its length in decimal, a NUL
    // and its bytes; nothing for a folder that is not there.
    filesIn: async (path) => {
      const parts = [];
      try {
        const encoder = new TextEncoder();
        const entries = await listed(await folderAt(namesIn(path)));
        for (const entry of entries) {
          const name = entry[0];
          const handle = entry[1];
          const bytes = handle.kind === "file"
            ? new Uint8Array(await (await handle.getFile()).arrayBuffer()) : new Uint8Array(0);
          parts.push(encoder.encode(`${name}\0${handle.kind[0]}${bytes.length}\0`), bytes);
        }
      } catch (error) {
        if (error.name !== "NotFoundError") {
          console.error(error);
        }
      }
      const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
      parts.reduce((at, part) => (all.set(part, at), at + part.length), 0);
      return all;
    },

    remove: async (path) => {
      const names = namesIn(path);
      const name = names.pop();
      try {
        await (await folderAt(names)).removeEntry(name, { recursive: true });
      } catch (error) {
        console.error(error);
      }
    },

    // The page ready and the browser's own file system empty; then the page's calls are kept.
    start: async () => {
      if (document.readyState === "loading") {
        await new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve));
      }
      const root = await navigator.storage.getDirectory();
      const entries = await listed(root);
      for (const entry of entries) {
        await root.removeEntry(entry[0], { recursive: true });
      }
      start();
    },

    done: (status) => request("/done", { status }),
  });

  // Hands bytes to the program on its heap, the length first.
  api.toHeap = (bytes) => {
    const at = _malloc(bytes.length + 4);
    HEAP32[at >> 2] = bytes.length;
    HEAPU8.set(bytes, at + 4);
    return at;
  };

  Module.print = (line) => output.push(line);
  Module.printErr = (line) => output.push(line);
  // Whatever stops the program ends the run, which would otherwise wait for it in vain.
  const stopped = (what) => {
    output.push("The test program stopped: " + what);
    request("/done", { status: 3 });
  };
  Module.onAbort = stopped;
  window.addEventListener("error", (event) => stopped(event.message));
  window.addEventListener("unhandledrejection", (event) => stopped(String(event.reason)));

  return Object.assign({ takeCall, control }, api);
})();
