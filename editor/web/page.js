// The page's side of the control layer: the window's elements, the events that reach the
// program one at a time, the dialogs, and the level files in the browser's own file system or
// in a folder the user opened.
"use strict";

// The program is compiled as it streams in, while the page's other scripts load; morvane.js then
// only makes the instance. A server that does not call it application/wasm gets it compiled from
// its bytes.
var Module = (() => {
  const program = WebAssembly.compileStreaming(fetch("morvane.wasm", { credentials: "same-origin" }))
    .catch(() => fetch("morvane.wasm", { credentials: "same-origin" })
      .then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes)));
  return {
    instantiateWasm(imports, receive) {
      program.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance), (problem) => console.error(problem));
      return {};
    },
  };
})();

var Morvane = (() => {
  const elements = [];
  let markStarted;
  // Every event runs to its end before the next, also while one waits for a file or a dialog.
  let queue = new Promise((resolve) => (markStarted = resolve));
  // The events queued and not yet handled, and the start while it runs.
  let waiting = 1;

  function send(name, ...args) {
    return later(() => Module.ccall(name, null, args.map(() => "number"), args, { async: true }));
  }

  // For a call that never suspends the program: at once while nothing else waits, which saves
  // the queue's round trip on every pointer move.
  function sendNow(name, ...args) {
    if (waiting > 0) {
      return send(name, ...args);
    }
    try {
      Module["_" + name](...args);
    } catch (error) {
      console.error(error);
    }
    return queue;
  }

  function rgb(red, green, blue) {
    return `rgb(${red}, ${green}, ${blue})`;
  }

  // ---- Controls ------------------------------------------------------------------------------

  const tags = { form: "div", box: "div", shape: "div", button: "button", field: "input",
                 label: "div", bar: "div" };

  function create(id, kind, parent, name, left, top, width, height) {
    const element = kind === "form" ? document.getElementById("morvane")
                                    : document.createElement(tags[kind]);
    element.dataset.name = name;
    element.classList.add(kind);
    Object.assign(element.style, { width: `${width}px`, height: `${height}px` });
    if (kind !== "form") {
      Object.assign(element.style, { left: `${left}px`, top: `${top}px` });
      elements[parent].client.appendChild(element);
    }
    elements[id] = { element, client: element, kind, width, height };
  }

  function destroy(id) {
    const control = elements[id];
    if (control && control.kind !== "form") {
      control.element.remove();
    }
    delete elements[id];
  }

  function form(id, caption) {
    const element = elements[id].element;
    element.setAttribute("role", "application");
    element.setAttribute("aria-label", caption);
    // A press where no control takes the focus (the label, a frame, between the controls)
    // leaves it where it was, as in the desktop's window.
    element.addEventListener("mousedown", (event) => {
      if (!event.target.closest("button, input, [tabindex]")) {
        event.preventDefault();
      }
    });
  }

  // The window opens with the focus on its first control in the tab order that takes it, as
  // the desktop's does; as there, no cue shows until the keyboard is used.
  function showForm(id) {
    const first = [...elements[id].element.querySelectorAll("button, input, [tabindex]")]
      .find((element) => element.tabIndex >= 0 && !element.disabled && element.checkVisibility());
    if (first) {
      first.focus({ preventScroll: true, focusVisible: false });
    }
  }

  function name(id, text) {
    elements[id].element.setAttribute("aria-label", text);
  }

  // The control goes after all others in its parent, so Tab reaches it after them.
  function tabNext(id) {
    const control = elements[id];
    if (control.kind === "form") {
      return;
    }
    control.element.parentElement.appendChild(control.element);
  }

  // ---- Picture boxes ---------------------------------------------------------------------------

  // The canvas holds the backing image at the screen's own pixels; the image is drawn into it
  // without smoothing, so each pixel of it is a block of whole screen pixels of one colour.
  function box(id, red, green, blue, border) {
    const control = elements[id];
    const element = control.element;
    element.style.background = rgb(red, green, blue);
    if (border) {
      element.classList.add("sunken");
      element.style.borderWidth = `${border}px`;
    }
    control.imageWidth = control.width - 2 * border;
    control.imageHeight = control.height - 2 * border;
    control.canvas = document.createElement("canvas");
    control.canvas.style.width = `${control.imageWidth}px`;
    control.canvas.style.height = `${control.imageHeight}px`;
    // A new canvas is clear, as the picture of a box nothing has refreshed yet.
    sizeToScreen(control);
    element.appendChild(control.canvas);
    control.client = document.createElement("div");
    control.client.className = "client";
    element.appendChild(control.client);
  }

  function sizeToScreen(control) {
    const ratio = window.devicePixelRatio || 1;
    control.canvas.width = Math.round(control.imageWidth * ratio);
    control.canvas.height = Math.round(control.imageHeight * ratio);
  }

  // The image at one pixel per image pixel, made when a scaled canvas first needs it; while the
  // canvas is unscaled it is the image, and the source catches up from it when asked.
  function sourceOf(control) {
    if (!control.source) {
      control.source = document.createElement("canvas");
      control.source.width = control.imageWidth;
      control.source.height = control.imageHeight;
    }
    if (control.sourceBehind) {
      const source = control.source.getContext("2d");
      source.clearRect(0, 0, control.imageWidth, control.imageHeight);
      source.drawImage(control.canvas, 0, 0);
      control.sourceBehind = false;
    }
    return control.source;
  }

  function fitToScreen(control) {
    sourceOf(control);
    sizeToScreen(control);
    draw(control);
  }

  // Draws the part of the image from left to right and top to bottom, widened to whole screen
  // pixels, so each screen pixel takes the image pixel it would take in a drawing of the whole.
  function draw(control, left = 0, top = 0, right = control.imageWidth,
                bottom = control.imageHeight) {
    const scaleX = control.canvas.width / control.imageWidth;
    const scaleY = control.canvas.height / control.imageHeight;
    const x0 = Math.floor(left * scaleX);
    const y0 = Math.floor(top * scaleY);
    const x1 = Math.ceil(right * scaleX);
    const y1 = Math.ceil(bottom * scaleY);
    const context = control.canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.clearRect(x0, y0, x1 - x0, y1 - y0);
    context.drawImage(control.source, x0 / scaleX, y0 / scaleY, (x1 - x0) / scaleX,
                      (y1 - y0) / scaleY, x0, y0, x1 - x0, y1 - y0);
  }

  // pixels: the image's rows from the top to the bottom of the changed part, width wide.
  function refresh(id, pixels, width, left, top, right, bottom) {
    const control = elements[id];
    // The program's own pixels, not a copy; only the changed part of them is put.
    const image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset,
                                                      pixels.length), width, bottom);
    const put = (canvas) => canvas.getContext("2d").putImageData(image, 0, 0, left, top,
                                                                 right - left, bottom - top);
    // At one screen pixel per image pixel the canvas is the image: the part goes straight onto
    // it, and the source catches up only when the screen's scale changes. Drawing the source
    // canvas would make its next change copy all of it first.
    if (control.canvas.width === control.imageWidth &&
        control.canvas.height === control.imageHeight) {
      put(control.canvas);
      control.sourceBehind = true;
    } else {
      put(sourceOf(control));
      draw(control, left, top, right, bottom);
    }
  }

  let ratio = window.devicePixelRatio;
  window.addEventListener("resize", () => {
    if (window.devicePixelRatio !== ratio) {
      ratio = window.devicePixelRatio;
      elements.forEach((control) => control && control.canvas && fitToScreen(control));
    }
  });

  function move(id, left, top) {
    const style = elements[id].element.style;
    style.left = `${left}px`;
    style.top = `${top}px`;
  }

  function show(id, visible) {
    elements[id].element.hidden = !visible;
  }

  const buttonBits = [1, 4, 2]; // the browser's left, middle, right

  function shiftOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
  }

  // The pointer in the client area, in CSS pixels, which are the window's pixels.
  function mouse(id) {
    const control = elements[id];
    if (control.mouse) {
      return;
    }
    control.mouse = true;
    const element = control.element;
    const where = (event) => {
      const area = control.canvas.getBoundingClientRect();
      return [event.clientX - area.left, event.clientY - area.top];
    };
    element.addEventListener("pointerdown", (event) => {
      element.setPointerCapture(event.pointerId);
      // The box takes no focus, as on the desktop, where it has no use for the keyboard: the
      // press leaves the focus where it was.
      event.preventDefault();
      sendNow("morvane_mouse", id, 0, buttonBits[event.button] || 0, shiftOf(event),
              ...where(event));
    });
    element.addEventListener("pointermove", (event) => {
      // A second button pressed during a drag comes as a move with that button.
      if (event.button >= 0 && (event.buttons & (buttonBits[event.button] || 0))) {
        sendNow("morvane_mouse", id, 0, buttonBits[event.button], shiftOf(event), ...where(event));
      }
      sendNow("morvane_mouse", id, 1, event.buttons & 7, shiftOf(event), ...where(event));
    });
    element.addEventListener("contextmenu", (event) => event.preventDefault());
  }

  function shape(id, red, green, blue, width) {
    const style = elements[id].element.style;
    style.border = `${width}px solid ${rgb(red, green, blue)}`;
  }

  // ---- Buttons, fields, label --------------------------------------------------------------------

  function caption(id, text) {
    const control = elements[id];
    control.element.type = "button";
    control.element.textContent = text;
    control.element.addEventListener("click", () => send("morvane_click", id));
  }

  function face(id, red, green, blue) {
    const control = elements[id];
    control.element.type = "button";
    control.element.classList.add("graphical");
    control.element.style.background = rgb(red, green, blue);
    control.element.addEventListener("click", () => send("morvane_click", id));
  }

  function setText(id, text) {
    const element = elements[id].element;
    if (element.tagName === "INPUT") {
      element.value = text;
    } else if (element.childNodes.length === 1 && element.firstChild.nodeType === Node.TEXT_NODE) {
      // A new caption changes the text in place rather than making a new text.
      element.firstChild.data = text;
    } else {
      element.textContent = text;
    }
  }

  function text(id) {
    const element = elements[id].element;
    return element.tagName === "INPUT" ? element.value : element.textContent;
  }

  // The largest font, up to the window's own, in which the widest caption fits the label.
  function label(id, widest) {
    const control = elements[id];
    const context = document.createElement("canvas").getContext("2d");
    const family = getComputedStyle(control.element).fontFamily;
    let size = 12;
    for (; size > 6; size -= 0.5) {
      context.font = `${size}px ${family}`;
      if (context.measureText(widest).width <= control.width - 2) {
        break;
      }
    }
    control.element.style.fontSize = `${size}px`;
    // A screen reader calls the label by its caption, as the desktop's do, and reads it when
    // asked rather than at every move of the pointer.
    control.element.id = `morvane-label-${id}`;
    control.element.setAttribute("role", "status");
    control.element.setAttribute("aria-live", "off");
    control.element.setAttribute("aria-labelledby", control.element.id);
  }

  // ---- Scroll bar --------------------------------------------------------------------------------

  const ArrowSize = 16;
  const SmallestThumb = 8;

  function scrollBar(id, minimum, maximum, smallChange, largeChange) {
    const control = elements[id];
    const element = control.element;
    Object.assign(control, { minimum, maximum, smallChange, largeChange, value: minimum });
    element.tabIndex = 0;
    element.setAttribute("role", "scrollbar");
    element.setAttribute("aria-orientation", "vertical");
    element.setAttribute("aria-valuemin", minimum);
    element.setAttribute("aria-valuemax", maximum);
    for (const part of ["up", "down", "thumb"]) {
      control[part] = document.createElement("div");
      control[part].className = part;
      element.appendChild(control[part]);
    }
    const track = control.height - 2 * ArrowSize;
    control.thumbSize = Math.max(SmallestThumb,
      Math.round(track * largeChange / (maximum - minimum + largeChange)));
    control.thumb.style.height = `${control.thumbSize}px`;
    scrollValue(id, minimum);

    const by = (delta) => send("morvane_scroll_by", id, delta);
    element.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) {
        return;
      }
      event.preventDefault();
      element.focus({ preventScroll: true });
      const target = event.target;
      if (target === control.thumb) {
        dragThumb(id, event);
      } else if (target === control.up || target === control.down) {
        whileHeld(element, event, () => by(target === control.up ? -smallChange : smallChange));
      } else {
        // The track pages toward the pointer until the thumb reaches it.
        const firstBelow = event.clientY - element.getBoundingClientRect().top >= thumbTop(control);
        whileHeld(element, event, (y) => {
          const top = thumbTop(control);
          if (firstBelow ? y < top + control.thumbSize : y >= top) {
            return false;
          }
          by(firstBelow ? largeChange : -largeChange);
          return true;
        });
      }
    });
    element.addEventListener("keydown", (event) => {
      const steps = { ArrowUp: -smallChange, ArrowDown: smallChange, PageUp: -largeChange,
                      PageDown: largeChange, Home: minimum - maximum, End: maximum - minimum };
      if (event.key in steps && !event.ctrlKey && !event.altKey) {
        event.preventDefault();
        // The focus the window opened with shows its cue once the keyboard is used, as on
        // the desktop.
        if (!element.matches(":focus-visible")) {
          element.blur();
          element.focus({ preventScroll: true, focusVisible: true });
        }
        by(steps[event.key]);
      }
    });
  }

  // As on the desktop, an arrow or the track held down steps again after a pause, then often.
  const FirstRepeat = 250;
  const NextRepeat = 50;

  // Runs step at once and again while the button is held; step gets the pointer's height in
  // the bar and stops the repeating by returning false.
  function whileHeld(element, press, step) {
    const bar = () => element.getBoundingClientRect().top;
    let y = press.clientY - bar();
    let timer = null;
    const again = () => {
      queue.then(() => {
        if (timer !== null && step(y) !== false) {
          timer = setTimeout(again, NextRepeat);
        }
      });
    };
    const moved = (event) => (y = event.clientY - bar());
    const released = () => {
      clearTimeout(timer);
      timer = null;
      element.removeEventListener("pointermove", moved);
      element.removeEventListener("pointerup", released);
      element.removeEventListener("pointercancel", released);
    };
    element.setPointerCapture(press.pointerId);
    element.addEventListener("pointermove", moved);
    element.addEventListener("pointerup", released);
    element.addEventListener("pointercancel", released);
    if (step(y) !== false) {
      timer = setTimeout(again, FirstRepeat);
    }
  }

  function thumbTop(control) {
    const room = control.height - 2 * ArrowSize - control.thumbSize;
    const span = control.maximum - control.minimum;
    return ArrowSize + Math.round((control.value - control.minimum) * room / span);
  }

  function scrollValue(id, value) {
    const control = elements[id];
    control.value = value;
    control.thumb.style.top = `${thumbTop(control)}px`;
    control.element.setAttribute("aria-valuenow", value);
  }

  // Scroll at each value the thumb passes, Change where it is let go.
  function dragThumb(id, start) {
    const control = elements[id];
    const element = control.element;
    element.setPointerCapture(start.pointerId);
    const startTop = thumbTop(control);
    const room = control.height - 2 * ArrowSize - control.thumbSize;
    const span = control.maximum - control.minimum;
    let value = control.value;
    const valueAt = (event) => {
      const top = Math.min(Math.max(startTop + event.clientY - start.clientY, ArrowSize),
                           ArrowSize + room);
      return control.minimum + Math.round((top - ArrowSize) * span / room);
    };
    const moved = (event) => {
      const next = valueAt(event);
      if (next !== value) {
        value = next;
        control.thumb.style.top = `${ArrowSize + Math.round((value - control.minimum) * room / span)}px`;
        send("morvane_scroll_drag", id, value, 0);
      }
    };
    const released = (event) => {
      element.removeEventListener("pointermove", moved);
      element.removeEventListener("pointerup", released);
      element.removeEventListener("pointercancel", released);
      send("morvane_scroll_drag", id, valueAt(event), 1);
    };
    element.addEventListener("pointermove", moved);
    element.addEventListener("pointerup", released);
    element.addEventListener("pointercancel", released);
  }

  // A notch is 120; the browser's own wheelDeltaY says so, deltaY only in its own pixels.
  function wheelOver(id, area) {
    const wheel = (event) => {
      event.preventDefault();
      const delta = event.wheelDeltaY !== undefined ? event.wheelDeltaY : -event.deltaY * 1.2;
      send("morvane_wheel", id, Math.round(delta));
    };
    for (const target of [elements[id].element, elements[area].element]) {
      target.addEventListener("wheel", wheel, { passive: false });
    }
  }

  // ---- Keys of the window ------------------------------------------------------------------------

  const UndoKey = 0;
  const RedoKey = 1;
  const ctrlLetters = new Map();

  function key(id, letter) {
    ctrlLetters.set(String.fromCharCode(letter), id);
  }

  document.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || document.querySelector("dialog[open]")) {
      return;
    }
    const letter = event.key.length === 1 ? event.key.toUpperCase() : "";
    const inField = event.target instanceof HTMLInputElement;
    const form = elements.findIndex((control) => control && control.kind === "form");
    let action = null;
    if (letter === "Z" && !event.shiftKey) {
      action = inField ? null : UndoKey;
    } else if (letter === "Y" || (letter === "Z" && event.shiftKey)) {
      action = inField ? null : RedoKey;
    } else if (ctrlLetters.has(letter) && !event.shiftKey) {
      event.preventDefault();
      if (!event.repeat) {
        send("morvane_key", ctrlLetters.get(letter), letter.charCodeAt(0));
      }
      return;
    }
    if (action !== null && form > 0) {
      event.preventDefault();
      send("morvane_key", form, action);
    }
  });

  // ---- Dialogs -----------------------------------------------------------------------------------

  // Resolves with the button that closed the dialog; Escape closes it with none.
  function answer(dialog) {
    return new Promise((resolve) => {
      dialog.returnValue = "";
      dialog.addEventListener("close", () => resolve(dialog.returnValue), { once: true });
      dialog.showModal();
    });
  }

  async function ask(title, text) {
    const dialog = document.getElementById("question");
    dialog.querySelector(".title").textContent = title;
    dialog.querySelector(".text").textContent = text;
    return (await answer(dialog)) === "yes" ? 1 : 0;
  }

  async function error(text) {
    const dialog = document.getElementById("error");
    dialog.querySelector(".text").textContent = text;
    await answer(dialog);
  }

  // ---- Level files -------------------------------------------------------------------------------

  const files = (() => {
    let opened = null;
    const open = new Map();
    let nextFile = 1;
    const Missing = 0;
    const Failed = -1;
    const NotRegular = -2;
    const IsAFolder = -3;

    const api = { lastReason: "" };

    // The folder the directory field starts with: "junk" at the root of the browser's own files.
    const StartFolder = "/junk/";

    // The browser's own folder is asked for as the page starts; a failure is asked again the
    // next time.
    let own = null;
    const ownFolder = () => {
      if (!own) {
        own = self.morvaneStorage || navigator.storage.getDirectory();
        self.morvaneStorage = null;
        own.catch(() => (own = null));
      }
      return own;
    };
    const root = () => opened || ownFolder();

    // The start folder being made: every other call waits for it, so it finds it made.
    let making = Promise.resolve();

    // "/" and "\" both separate folders.
    const namesIn = (path) => path.split(/[\\/]/).filter((part) => part !== "");

    // Each folder of names in the one before, from the folder in use now; a browser without a
    // folder fails here.
    async function folderAt(names, create) {
      let folder = await root();
      for (const part of names) {
        folder = await folder.getDirectoryHandle(part, { create });
      }
      return folder;
    }

    // The last name is the file's.
    async function place(path, create) {
      const names = namesIn(path);
      const name = names.pop();
      if (name === undefined) {
        throw new TypeError("the name names no file");
      }
      await making;
      return { folder: await folderAt(names, create), name };
    }

    // A name taken by something that is no file is a folder, as the desktop says, or, in a
    // folder the user opened, what is neither.
    async function fileHandle(folder, name, options) {
      try {
        return await folder.getFileHandle(name, options);
      } catch (error) {
        if (error && error.name === "TypeMismatchError" &&
            await folder.getDirectoryHandle(name).then(() => true, () => false)) {
          error.isAFolder = true;
        }
        throw error;
      }
    }

    async function readIn(folder, name) {
      const handle = await fileHandle(folder, name);
      const bytes = new Uint8Array(await (await handle.getFile()).arrayBuffer());
      return { folder, name, handle, bytes, position: 0 };
    }

    async function readWhole(path) {
      const { folder, name } = await place(path, false);
      return readIn(folder, name);
    }

    // The start folder is made, and the level the window loads at its start, level 0 in it, is
    // read, as the page starts: the browser answers its storage only once it is done opening
    // the page, and the program is then still on its way. The service worker may have read the
    // level already, when the page was asked for (offline.js); whichever answers first is
    // taken, so a worker that does not answer holds nothing up. Only the first call can take
    // the level, and only for that name.
    let ahead = null;
    if (navigator.storage && navigator.storage.getDirectory) {
      const made = folderAt(namesIn(StartFolder), true);
      making = made.catch((error) => console.warn(error));
      const name = "map0.z80";
      const path = StartFolder + name;
      const reading = made.then((folder) => readIn(folder, name));
      ahead = { path, reading: Promise.race([reading, readByWorker(path)]) };
      ahead.reading.catch(() => {});
    }

    // The worker's answer for path, asked for in the page's head: the level's bytes, or that
    // there is none; any other answer is left to the page's own reading, and so is a worker
    // that never answers.
    function readByWorker(path) {
      const answer = self.morvaneWorkerLevel;
      self.morvaneWorkerLevel = null;
      return new Promise((resolve, reject) => {
        if (!answer) {
          return;
        }
        answer.then(async (response) => {
          if (response.headers.get("X-Morvane-Start-Level") !== path) {
            return;
          }
          if (response.ok) {
            resolve({ path, bytes: new Uint8Array(await response.arrayBuffer()), position: 0 });
          } else if (response.status === 404) {
            reject(new DOMException(`${path} was not found`, "NotFoundError"));
          }
        }, () => {});
      });
    }

    function readAhead(path) {
      const taken = ahead;
      ahead = null;
      return taken && taken.path === path && !opened ? taken.reading : null;
    }

    function failed(error) {
      if (error && error.isAFolder) {
        return IsAFolder;
      }
      if (error && error.name === "TypeMismatchError") {
        return NotRegular;
      }
      api.lastReason = (error && error.message) || String(error);
      return Failed;
    }

    api.useFolder = (folder) => {
      ahead = null;
      opened = folder;
    };
    api.folderName = () => (opened ? opened.name : "");

    // The start folder, made as the page starts.
    api.startFolder = () => StartFolder;

    api.openRead = async (path) => {
      try {
        const reading = await (readAhead(path) || readWhole(path));
        const file = nextFile++;
        open.set(file, reading);
        return file;
      } catch (error) {
        return error && error.name === "NotFoundError" ? Missing : failed(error);
      }
    };

    api.size = (file) => open.get(file).bytes.length;

    api.read = (file, buffer) => {
      const reading = open.get(file);
      const part = reading.bytes.subarray(reading.position, reading.position + buffer.length);
      buffer.set(part);
      reading.position += part.length;
      return part.length;
    };

    api.rewind = (file) => (open.get(file).position = 0);

    api.close = (file) => open.delete(file);

    // Only while the file is still empty: a save in another tab in the meantime is kept, and a
    // file another tab removed already is no failure.
    api.removeIfEmpty = async (file) => {
      const reading = open.get(file);
      try {
        // The worker's reading brings only the bytes: the file is found by its name now.
        if (!reading.handle) {
          Object.assign(reading, await place(reading.path, false));
          reading.handle = await reading.folder.getFileHandle(reading.name);
        }
        const { folder, name, handle } = reading;
        if ((await handle.getFile()).size === 0) {
          await folder.removeEntry(name);
        }
        return 0;
      } catch (error) {
        return error && error.name === "NotFoundError" ? 0 : failed(error);
      }
    };

    api.openWrite = async (path) => {
      ahead = null;
      try {
        const { folder, name } = await place(path, false);
        let created = false;
        try {
          await fileHandle(folder, name);
        } catch (error) {
          if (error.name !== "NotFoundError") {
            throw error;
          }
          created = true;
        }
        const handle = await folder.getFileHandle(name, { create: true });
        const stream = await handle.createWritable({ keepExistingData: false });
        const file = nextFile++;
        open.set(file, { folder, name, stream, created });
        return file;
      } catch (error) {
        return failed(error);
      }
    };

    api.write = async (file, bytes) => {
      try {
        await open.get(file).stream.write(bytes);
        return bytes.length;
      } catch (error) {
        failed(error);
        return -1;
      }
    };

    // Closing puts the new content in place; aborting leaves the old, and a file this save
    // made goes again.
    api.finishWrite = async (file, keep) => {
      const { folder, name, stream, created } = open.get(file);
      open.delete(file);
      try {
        if (keep) {
          await stream.close();
          return 0;
        }
        await stream.abort();
      } catch (error) {
        failed(error);
        keep = false;
      }
      if (created) {
        await folder.removeEntry(name).catch(() => {});
      }
      return keep ? 0 : Failed;
    };

    // Copies dropped or chosen files into the folder the directory field names.
    api.importFiles = async (list, directory) => {
      for (const file of list) {
        const target = directory + file.name;
        const writing = await api.openWrite(target);
        let result = writing;
        if (writing > 0) {
          const written = await api.write(writing, new Uint8Array(await file.arrayBuffer()));
          result = await api.finishWrite(writing, written >= 0);
        }
        if (result < 0) {
          const why = { [NotRegular]: "it is not a regular file",
                        [IsAFolder]: "Is a directory" }[result] || api.lastReason;
          await error(`Could not import ${target}: ${why}`);
        }
      }
    };

    return api;
  })();

  // ---- Outside the window --------------------------------------------------------------------------

  function field(name) {
    return document.querySelector(`#morvane [data-name="${name}"]`);
  }

  function download(name, bytes) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // Runs after the program's own events, so an import never meets a load or save half done.
  function later(task) {
    ++waiting;
    queue = queue.then(task).catch((problem) => console.error(problem)).then(() => {
      --waiting;
    });
    return queue;
  }

  function importLevels(list) {
    const levels = [...list].filter((file) => file.name.toLowerCase().endsWith(".z80"));
    return later(() => files.importFiles(levels, field("txtDir").value));
  }

  // What the page needs only after its first frame, which would otherwise hold the browser up
  // while it opens the page: the offline copy and the lasting storage.
  function afterFirstFrame() {
    if ("serviceWorker" in navigator && location.protocol !== "file:") {
      navigator.serviceWorker.register("offline.js").catch((problem) => console.warn(problem));
    }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  }

  // The first frame with the map drawn is marked for the load benchmark.
  function started() {
    --waiting;
    markStarted();
    requestAnimationFrame(() => {
      performance.mark("morvane-drawn");
      setTimeout(afterFirstFrame, 0);
    });
  }

  document.addEventListener("DOMContentLoaded", () => {
    const openFolder = document.getElementById("open-folder");
    if ("showDirectoryPicker" in window) {
      openFolder.hidden = false;
      openFolder.addEventListener("click", async () => {
        try {
          const folder = await window.showDirectoryPicker({ mode: "readwrite" });
          files.useFolder(folder);
          document.getElementById("folder").textContent = `Levels in: ${folder.name}`;
        } catch (problem) {
          if (problem.name !== "AbortError") {
            await later(() => error(`Could not open the folder: ${problem.message}`));
          }
        }
      });
    }
    const chooser = document.getElementById("import");
    chooser.addEventListener("change", () => {
      importLevels(chooser.files).then(() => (chooser.value = ""));
    });
    document.getElementById("download").addEventListener("click", () => {
      later(() => Module.ccall("morvane_download", null, ["string"], [field("txtLvl").value],
                               { async: true }));
    });
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      importLevels(event.dataTransfer.files);
    });
  });

  return { create, destroy, form, showForm, name, tabNext, box, refresh, move, show, mouse,
           shape, caption, face, setText, text, label, scrollBar, scrollValue, wheelOver, key,
           ask, error, files, download, started, importLevels, whenIdle: () => later(() => {}),
           elements };
})();
