// SPDX-License-Identifier: GPL-3.0-or-later
// Quarnel's browser player: plays the slide show of every Quarnel applet on
// the page, on a canvas, where the browser does not run applets.
"use strict";

(() => {
  // ---------------------------------------------------------------------
  // What the page's parameters mean. Numbers outside their range, or that
  // are not numbers, take the fallback and are noted on the canvas.
  // ---------------------------------------------------------------------

  // The applet's size, from the element's own attributes.
  const APPLET_SIZE = {
    width: { attribute: "width", min: 1, max: 32767, fallback: 320 },
    height: { attribute: "height", min: 1, max: 32767, fallback: 240 },
  };

  // The applet-wide parameters, in the page's order.
  const APPLET_PARAMETERS = {
    // Number of slide blocks.
    slideCount: { name: "# of slides", min: 1, max: 254, fallback: 1 },
    // Milliseconds each slide is shown.
    slideRate: { name: "slide rates", min: 1, max: 32767, fallback: 3000 },
    // The address a click on the show opens; empty for none.
    link: { name: "link", text: true, fallback: "" },
    // The scrolling text's size in points.
    fontSize: { name: "f_size", min: 1, max: 1000, fallback: 24 },
    // The scrolling text's colour, a name of TEXT_COLOURS.
    fontColour: { name: "f_color", colourName: true, fallback: "White" },
    // 0 plain, 1 bold, 2 italic.
    fontStyle: { name: "f_style", min: 0, max: 2, fallback: 0 },
    // Pixels per step: negative to the left, positive to the right, 0 still.
    textSpeed: { name: "f_speed", min: -999, max: 999, fallback: 0 },
    // The scrolling text; empty for none.
    message: { name: "message", text: true, fallback: "" },
  };

  // A slide's block: parameter names counted from 10 × (slide − 1).
  const SLIDE_PARAMETERS = {
    // The background image, a file name in the page's folder.
    image: { offset: 0, text: true, fallback: "" },
    // The effect, 1 to 19 (EFFECTS); falls back to "No Effect".
    effect: { offset: 1, min: 1, max: 19, fallback: 8 },
    // The editor's frame count plus 2: the effect runs through
    // max(1, value − 2) frames, then holds its last frame.
    frames: { offset: 2, min: 2, max: 32769, fallback: 12 },
    // Milliseconds between frames; 0 makes every display frame a step.
    frameRate: { offset: 3, min: 0, max: 32767, fallback: 30 },
    // The colour behind the image, 1 to 16 (BACKGROUND_PALETTE).
    colour: { offset: 4, min: 1, max: 16, fallback: 1 },
  };
  // The effect's own parameters follow at offsets 5, 6 and 7.
  const EFFECT_PARAMETER_OFFSET = 5;
  const EFFECT_PARAMETER_RANGE = { min: 0, max: 1000 };
  const SLIDE_BLOCK_SIZE = 10;

  const BACKGROUND_PALETTE = [
    "#000000", "#660066", "#000066", "#660000", "#006600", "#666666", "#00ffff", "#ffff00",
    "#006666", "#ff00ff", "#0000ff", "#ff0000", "#666600", "#cccccc", "#00ff00", "#ffffff",
  ];
  const TEXT_COLOURS = {
    Black: "#000000", Orange: "#ff8000", Yellow: "#ffff00", Cyan: "#00ffff",
    Green: "#006600", Gray: "#666666", LightPink: "#ff99ff", Pink: "#ff00ff",
    Blue: "#0000ff", Red: "#ff0000", White: "#ffffff", lightGray: "#cccccc",
  };
  const FONT_STYLES = ["", "bold ", "italic "];

  // ---------------------------------------------------------------------
  // The nineteen effects, by the page's number 1 to 19. Each draws one step
  // of the slide picture with drawImage, transforms, clipping and
  // compositing only: a page opened from disk cannot read its own pixels.
  // frame: {ctx, picture, width, height, progress (0 to 1), step, frames,
  // params (the effect's parameters, numbers)}.
  // ---------------------------------------------------------------------

  const TAU = Math.PI * 2;
  const degrees = (d) => (d * Math.PI) / 180;
  // A fixed pseudo-random number in [0, 1) for an index, so steps repeat exactly.
  const hash = (i) => {
    let x = Math.imul(i + 0x9e3779b9, 0x85ebca6b);
    x ^= x >>> 13;
    x = Math.imul(x, 0xc2b2ae35);
    x ^= x >>> 16;
    return (x >>> 0) / 4294967296;
  };
  const fading = (frame) => 1 - frame.progress;

  function drawTransformed(frame, angle, scaleX, scaleY, centreX, centreY) {
    const { ctx, picture, width, height } = frame;
    ctx.save();
    ctx.translate(centreX ?? width / 2, centreY ?? height / 2);
    ctx.rotate(angle);
    ctx.scale(scaleX, scaleY);
    ctx.drawImage(picture, -(centreX ?? width / 2), -(centreY ?? height / 2));
    ctx.restore();
  }

  // Vertical bands of the picture, each moved by shift(x) pixels up or down.
  function drawColumns(ctx, source, width, height, band, shift) {
    for (let x = 0; x < width; x += band) {
      const w = Math.min(band, width - x);
      ctx.drawImage(source, x, 0, w, height, x, shift(x), w, height);
    }
  }

  // Nested rectangular rings of the picture, from the centre out, ring i
  // turned by angle(i) and zoomed by zoom(i) about the centre. Each ring is
  // four bands filled with the picture as a pattern, so the rings together
  // cost one picture's area.
  function drawRings(frame, rings, angle, zoom) {
    const { ctx, width, height } = frame;
    const cx = width / 2;
    const cy = height / 2;
    const pattern = patternOf(frame);
    let inner = { x: cx, y: cy, w: 0, h: 0 };
    for (let i = 0; i < rings; i++) {
      const w = Math.round((width * (i + 1)) / rings / 2) * 2;
      const h = Math.round((height * (i + 1)) / rings / 2) * 2;
      const outer = { x: cx - w / 2, y: cy - h / 2, w, h };
      const z = zoom(i);
      pattern.setTransform(new DOMMatrix().translate(cx, cy).rotate(0, 0, (angle(i) * 180) / Math.PI)
        .scale(z, z).translate(-cx, -cy));
      ctx.fillStyle = pattern;
      ctx.fillRect(outer.x, outer.y, outer.w, inner.y - outer.y);
      ctx.fillRect(outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h);
      ctx.fillRect(outer.x, inner.y, inner.x - outer.x, inner.h);
      ctx.fillRect(inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h);
      inner = outer;
    }
  }

  // The picture as a pattern, kept with the picture.
  function patternOf(frame) {
    const picture = frame.picture;
    if (!picture.pattern) picture.pattern = frame.ctx.createPattern(picture, "no-repeat");
    return picture.pattern;
  }

  const EFFECTS = [
    {
      name: "Waterbed",
      defaults: [3, 2],
      // Rows ripple sideways in as many horizontal waves as the first
      // parameter says, and up and down in as many vertical waves as the
      // second; the ripples settle as the effect ends.
      draw(frame) {
        const { ctx, picture, width, height, step, params } = frame;
        const [across, down] = params;
        const amp = 12 * fading(frame);
        const band = 4;
        const lift = (y) => amp * Math.sin((TAU * down * y) / height - step * 0.3);
        for (let y = 0; y < height; y += band) {
          const h = Math.min(band, height - y);
          const x = amp * Math.sin((TAU * across * y) / height + step * 0.4);
          // Each band reaches down to where the next one starts, so no gap opens.
          const top = y + lift(y);
          const bottom = y + h + lift(y + h);
          ctx.drawImage(picture, 0, y, width, h, x, top, width, Math.max(1, bottom - top) + 0.5);
        }
      },
    },
    {
      name: "Squish",
      defaults: [50],
      // The picture is pressed flat and springs back; the crunch factor is
      // how flat, in percent.
      draw(frame) {
        const crunch = Math.min(frame.params[0], 100) / 100;
        const press = crunch * fading(frame) * Math.abs(Math.cos(frame.step * 0.3));
        drawTransformed(frame, 0, 1 + press * 0.5, 1 - press * 0.9);
      },
    },
    {
      name: "Super Spin",
      defaults: [20],
      // The picture spins in from the centre, speed degrees per step, and
      // lands upright on the last frame.
      draw(frame) {
        const left = frame.frames - 1 - frame.step;
        const scale = Math.max(0.02, frame.progress);
        drawTransformed(frame, degrees(frame.params[0] * left), scale, scale);
      },
    },
    {
      name: "Line Extractor",
      defaults: [20],
      // Lines of the picture slide in from both sides, speed pixels per step.
      draw(frame) {
        const { ctx, picture, width, height, step, params } = frame;
        const travel = params[0] > 0 ? Math.max(0, width - step * params[0]) : width * fading(frame);
        for (let y = 0, line = 0; y < height; y += 4, line++) {
          const h = Math.min(4, height - y);
          const x = line % 2 ? travel : -travel;
          ctx.drawImage(picture, 0, y, width, h, x, y, width, h);
        }
      },
    },
    {
      name: "Bounce",
      defaults: [50],
      // The picture drops in and bounces; the amount is the first bounce's
      // height in percent of the canvas.
      draw(frame) {
        const amount = Math.min(frame.params[0], 100) / 100;
        const lift = frame.height * amount * fading(frame) * Math.abs(Math.cos(frame.step * 0.35));
        frame.ctx.drawImage(frame.picture, 0, -lift);
      },
    },
    {
      name: "Qubes",
      defaults: [16, 40, 40],
      // The picture in that many squares, each thrown by up to X and Y
      // pixels, gathering into place.
      draw(frame) {
        const { ctx, picture, width, height, params } = frame;
        const [count, moveX, moveY] = params;
        const side = Math.max(1, Math.ceil(Math.sqrt(Math.max(1, Math.min(count, 400)))));
        const tileW = Math.ceil(width / side);
        const tileH = Math.ceil(height / side);
        const spread = fading(frame);
        for (let row = 0; row < side; row++) {
          for (let col = 0; col < side; col++) {
            const i = row * side + col;
            const dx = (hash(2 * i) * 2 - 1) * moveX * spread;
            const dy = (hash(2 * i + 1) * 2 - 1) * moveY * spread;
            const x = col * tileW;
            const y = row * tileH;
            const w = Math.min(tileW, width - x);
            const h = Math.min(tileH, height - y);
            if (w > 0 && h > 0) ctx.drawImage(picture, x, y, w, h, x + dx, y + dy, w, h);
          }
        }
      },
    },
    {
      name: "Underwater",
      defaults: [],
      // Columns sway up and down in a slow swell.
      draw(frame) {
        const { ctx, picture, width, height, step } = frame;
        drawColumns(ctx, picture, width, height, 8, (x) => 6 * Math.sin(x / 40 + step * 0.25));
      },
    },
    {
      name: "No Effect",
      defaults: [],
      draw(frame) {
        frame.ctx.drawImage(frame.picture, 0, 0);
      },
    },
    {
      name: "Color Extractor",
      defaults: [20],
      // The red, green and blue of the picture drift apart by motion pixels
      // and meet again.
      draw(frame) {
        const { ctx, width, height } = frame;
        const apart = frame.params[0] * fading(frame) * Math.cos(frame.step * 0.2);
        const channels = channelsOf(frame);
        ctx.fillStyle = "#000000";
        ctx.fillRect(0, 0, width, height);
        ctx.globalCompositeOperation = "lighter";
        ctx.drawImage(channels[0], -apart, 0);
        ctx.drawImage(channels[1], 0, apart);
        ctx.drawImage(channels[2], apart, 0);
        ctx.globalCompositeOperation = "source-over";
      },
    },
    {
      name: "Image Layers",
      defaults: [30],
      // Four layers of the picture slide against each other, motion pixels
      // at most, and settle together.
      draw(frame) {
        const { ctx, picture, width, height, step } = frame;
        const layers = 4;
        const band = Math.ceil(height / layers);
        for (let i = 0; i < layers; i++) {
          const shift = (i % 2 ? 1 : -1) * (i + 1) * frame.params[0] * fading(frame) * Math.sin(step * 0.15 + i);
          const y = i * band;
          const h = Math.min(band, height - y);
          if (h > 0) ctx.drawImage(picture, 0, y, width, h, shift, y, width, h);
        }
      },
    },
    {
      name: "Cosine Squisher",
      defaults: [],
      // Columns are squeezed by a cosine wave that runs across the picture.
      draw(frame) {
        const { ctx, picture, width, height, step } = frame;
        const depth = 0.6 * fading(frame);
        for (let x = 0; x < width; x += 4) {
          const w = Math.min(4, width - x);
          const squeeze = 1 - depth * (0.5 + 0.5 * Math.cos((TAU * x) / width + step * 0.3));
          const h = height * squeeze;
          ctx.drawImage(picture, x, 0, w, height, x, (height - h) / 2, w, h);
        }
      },
    },
    {
      name: "Rotate ",
      defaults: [5],
      // The picture turns about its centre, rotate speed degrees per step.
      draw(frame) {
        drawTransformed(frame, degrees(frame.params[0] * frame.step), 1, 1);
      },
    },
    {
      name: "Stretcher",
      defaults: [50, 50],
      // The picture stretches by up to X and Y percent and springs back.
      draw(frame) {
        const pull = fading(frame) * Math.abs(Math.sin(frame.step * 0.25 + 0.5));
        drawTransformed(frame, 0, 1 + (frame.params[0] / 100) * pull, 1 + (frame.params[1] / 100) * pull);
      },
    },
    {
      name: "Puddy ",
      defaults: [40, 40, 5],
      // Like putty: the middle rows bulge by up to X percent and the whole
      // by Y percent, wobbling the faster the higher the puddy factor.
      draw(frame) {
        const { ctx, picture, width, height, step, params } = frame;
        const [stretchX, stretchY, puddy] = params;
        const wobble = fading(frame) * Math.sin(step * 0.1 * (1 + puddy / 5));
        const scaleY = 1 + (stretchY / 100) * wobble;
        const top = (height - height * scaleY) / 2;
        for (let y = 0; y < height; y += 4) {
          const h = Math.min(4, height - y);
          const bulge = 1 + (stretchX / 100) * wobble * Math.sin((Math.PI * (y + h / 2)) / height);
          const w = width * bulge;
          ctx.drawImage(picture, 0, y, width, h, (width - w) / 2, top + y * scaleY, w, h * scaleY + 0.5);
        }
      },
    },
    {
      name: "Whatever",
      defaults: [45],
      // The picture in sixteen tiles, each turned by up to motion degrees
      // about its centre, turning back into place.
      draw(frame) {
        const { ctx, picture, width, height, step } = frame;
        const side = 4;
        const tileW = width / side;
        const tileH = height / side;
        for (let i = 0; i < side * side; i++) {
          const x = (i % side) * tileW;
          const y = Math.floor(i / side) * tileH;
          const turn = (hash(i) * 2 - 1) * degrees(frame.params[0]) * fading(frame) * Math.cos(step * 0.2);
          ctx.save();
          ctx.translate(x + tileW / 2, y + tileH / 2);
          ctx.rotate(turn);
          ctx.drawImage(picture, x, y, tileW, tileH, -tileW / 2, -tileH / 2, tileW, tileH);
          ctx.restore();
        }
      },
    },
    {
      name: "Quadpool of Doom",
      defaults: [90],
      // Each quarter of the picture whirls about its own centre, by up to
      // motion degrees, the quarters in turn the other way.
      draw(frame) {
        const { ctx, width, height } = frame;
        const halfW = width / 2;
        const halfH = height / 2;
        for (let q = 0; q < 4; q++) {
          const x = (q % 2) * halfW;
          const y = Math.floor(q / 2) * halfH;
          const sense = q === 0 || q === 3 ? 1 : -1;
          ctx.save();
          ctx.beginPath();
          ctx.rect(x, y, halfW, halfH);
          ctx.clip();
          drawTransformed(frame, sense * degrees(frame.params[0]) * fading(frame), 1, 1, x + halfW / 2, y + halfH / 2);
          ctx.restore();
        }
      },
    },
    {
      name: "Spiral Tap",
      defaults: [30],
      // Rings of the picture twist, the outer ones most: motion degrees per
      // ring, unwinding as the effect ends.
      draw(frame) {
        const twist = degrees(frame.params[0]) * fading(frame) * Math.cos(frame.step * 0.1);
        drawRings(frame, 12, (i) => twist * (i + 1), () => 1);
      },
    },
    {
      name: "Vortex Prison",
      defaults: [60],
      // A vortex that turns the middle most, by up to motion degrees, seen
      // through dark bars that slide across.
      draw(frame) {
        const { ctx, width, height, step } = frame;
        const turn = degrees(frame.params[0]) * fading(frame);
        const rings = 8;
        drawRings(frame, rings, (i) => (turn * (rings - i)) / rings, () => 1);
        const gap = 32;
        const slide = (((step * 2) % gap) + gap) % gap;
        ctx.fillStyle = "rgba(0, 0, 0, 0.45)";
        for (let x = slide - gap; x < width; x += gap) ctx.fillRect(x, 0, 6, height);
      },
    },
    {
      name: "Spiral Wrap",
      defaults: [30],
      // Rings of the picture turn and zoom together, the outer ones most,
      // wrapping it into a spiral that opens again.
      draw(frame) {
        const wrap = (frame.params[0] / 100) * fading(frame) * (0.5 + 0.5 * Math.cos(frame.step * 0.15));
        drawRings(frame, 12, (i) => wrap * (i + 1) * 0.5, (i) => 1 + (wrap * i) / 12);
      },
    },
  ];

  // The picture split into its red, green and blue, kept with the picture.
  function channelsOf(frame) {
    const picture = frame.picture;
    if (!picture.channels) {
      picture.channels = ["#ff0000", "#00ff00", "#0000ff"].map((colour) => {
        const channel = makeCanvas(frame.width, frame.height);
        const c = channel.getContext("2d");
        c.drawImage(picture, 0, 0);
        c.globalCompositeOperation = "multiply";
        c.fillStyle = colour;
        c.fillRect(0, 0, frame.width, frame.height);
        return channel;
      });
    }
    return picture.channels;
  }

  // ---------------------------------------------------------------------
  // Reading the page.
  // ---------------------------------------------------------------------

  function makeCanvas(width, height) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    return canvas;
  }

  // The element's parameters: the first of each name, names without case.
  class ParameterReader {
    constructor(applet) {
      this.elements = Array.from(applet.children).filter((e) => e.localName === "param");
      this.byName = new Map();
      for (const element of this.elements) {
        const name = (element.getAttribute("name") ?? "").toLowerCase();
        if (!this.byName.has(name)) this.byName.set(name, element);
      }
      this.used = new Set();
      this.notes = [];
    }

    has(name) {
      return this.byName.has(name.toLowerCase());
    }

    raw(name) {
      const element = this.byName.get(name.toLowerCase());
      if (!element) return undefined;
      this.used.add(element);
      return element.getAttribute("value") ?? "";
    }

    // The value of name as its meaning says, or the fallback, noted.
    value(name, meaning, where) {
      const text = this.raw(name);
      const read = readValue(text, meaning);
      if (read === undefined) {
        this.notes.push({ parameter: where ?? name, value: text ?? null, used: meaning.fallback });
        return meaning.fallback;
      }
      return read;
    }

    // The pairs read, in page order.
    pairs() {
      return this.elements
        .filter((e) => this.used.has(e))
        .map((e) => [e.getAttribute("name") ?? "", e.getAttribute("value") ?? ""]);
    }
  }

  function readValue(text, meaning) {
    if (text === undefined) return undefined;
    if (meaning.text) return text;
    if (meaning.colourName) {
      const name = Object.keys(TEXT_COLOURS).find((n) => n.toLowerCase() === text.trim().toLowerCase());
      return name;
    }
    if (!/^\s*[+-]?\d+\s*$/.test(text)) return undefined;
    const number = Number(text);
    return number >= meaning.min && number <= meaning.max ? number : undefined;
  }

  function readSettings(reader) {
    const settings = {};
    for (const [key, meaning] of Object.entries(APPLET_PARAMETERS))
      settings[key] = reader.value(meaning.name, meaning);
    return settings;
  }

  function readSlides(reader, count) {
    const slides = [];
    for (let number = 1; number <= count; number++) {
      const base = SLIDE_BLOCK_SIZE * (number - 1);
      const fixed = Object.values(SLIDE_PARAMETERS).map((m) => String(base + m.offset));
      if (!fixed.some((name) => reader.has(name))) break;
      const slide = { number };
      for (const [key, meaning] of Object.entries(SLIDE_PARAMETERS))
        slide[key] = reader.value(String(base + meaning.offset), meaning, `slide ${number} ${key}`);
      const effect = EFFECTS[slide.effect - 1];
      slide.params = effect.defaults.map((fallback, k) =>
        reader.value(String(base + EFFECT_PARAMETER_OFFSET + k), { ...EFFECT_PARAMETER_RANGE, fallback },
          `slide ${number} ${effect.name.trim()} parameter ${k + 1}`));
      slide.frameCount = Math.max(1, slide.frames - 2);
      slides.push(slide);
    }
    return slides;
  }

  function readSize(applet, notes) {
    const size = {};
    for (const [key, meaning] of Object.entries(APPLET_SIZE)) {
      const text = applet.getAttribute(meaning.attribute) ?? undefined;
      size[key] = readValue(text, meaning);
      if (size[key] === undefined) {
        notes.push({ parameter: meaning.attribute, value: text ?? null, used: meaning.fallback });
        size[key] = meaning.fallback;
      }
    }
    return size;
  }

  // A file name in the page's folder, as an address; null for one that
  // leaves the folder: an absolute path, "..", a scheme or a drive.
  function imageAddress(name) {
    if (name === "" || /^[\\/]/.test(name) || name.includes(":")) return null;
    const parts = name.split(/[\\/]/);
    if (parts.some((p) => p === ".." || p === "")) return null;
    return new URL(parts.map(encodeURIComponent).join("/"), document.baseURI).href;
  }

  function isPlainLink(link) {
    return !/^\s*javascript:/i.test(link);
  }

  // ---------------------------------------------------------------------
  // The player of one applet.
  // ---------------------------------------------------------------------

  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  const MAX_CLOCK_STEP_MS = 250;
  const KEPT_TIMINGS = 4096;

  class Player {
    constructor(applet) {
      const reader = new ParameterReader(applet);
      this.size = readSize(applet, reader.notes);
      this.settings = readSettings(reader);
      this.slides = readSlides(reader, this.settings.slideCount);
      if (this.slides.length === 0) this.slides.push(this.emptySlide(reader));
      this.notes = reader.notes;
      this.canvas = this.placeCanvas(applet, reader.pairs());
      this.ctx = this.canvas.getContext("2d");
      this.images = this.loadImages();
      // Settles when every image has loaded or failed.
      this.ready = Promise.all([...this.images.values()].map((entry) => entry.settled));
      this.timings = [];
      this.drawn = 0;
      this.drawMs = 0;
      this.displayFrames = 0;
      this.hovered = false;
      this.focused = false;
      this.stopped = false;
      this.startSlide(0, 0);
      this.listen();
      requestAnimationFrame((t) => this.tick(t));
    }

    emptySlide(reader) {
      const slide = { number: 1, params: [], frameCount: 1 };
      for (const [key, meaning] of Object.entries(SLIDE_PARAMETERS)) slide[key] = meaning.fallback;
      reader.notes.push({ parameter: "slide 1", value: null, used: "No Effect" });
      return slide;
    }

    placeCanvas(applet, pairs) {
      const canvas = makeCanvas(this.size.width, this.size.height);
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label", this.settings.message || document.title);
      canvas.dataset.quarnelParams = JSON.stringify(pairs);
      canvas.dataset.quarnelNotes = JSON.stringify(this.notes);
      let placed = canvas;
      if (!isPlainLink(this.settings.link)) {
        this.notes.push({ parameter: "link", value: this.settings.link, used: "" });
        canvas.dataset.quarnelNotes = JSON.stringify(this.notes);
      }
      if (this.settings.link !== "" && isPlainLink(this.settings.link)) {
        placed = document.createElement("a");
        placed.href = this.settings.link;
        placed.append(canvas);
      } else {
        canvas.tabIndex = 0;
      }
      applet.before(placed);
      applet.hidden = true;
      this.focusTarget = placed;
      return canvas;
    }

    loadImages() {
      const images = new Map();
      for (const slide of this.slides) {
        const address = imageAddress(slide.image);
        slide.address = address;
        if (slide.image !== "" && address === null)
          this.note(`slide ${slide.number} image`, slide.image, "colour alone");
        if (address === null || images.has(address)) continue;
        const image = new Image();
        const entry = { image, loaded: false };
        entry.settled = new Promise((resolve) => {
          image.onload = () => {
            entry.loaded = image.naturalWidth > 0;
            this.pictureChanged(address);
            resolve();
          };
          image.onerror = () => {
            this.note(`slide ${slide.number} image`, slide.image, "colour alone");
            resolve();
          };
        });
        image.src = address;
        images.set(address, entry);
      }
      return images;
    }

    note(parameter, value, used) {
      this.notes.push({ parameter, value, used });
      this.canvas.dataset.quarnelNotes = JSON.stringify(this.notes);
    }

    listen() {
      const target = this.focusTarget;
      target.addEventListener("mouseenter", () => { this.hovered = true; });
      target.addEventListener("mouseleave", () => { this.hovered = false; });
      target.addEventListener("focus", () => { this.focused = true; });
      target.addEventListener("blur", () => { this.focused = false; });
      reducedMotion.addEventListener("change", () => this.draw(true));
    }

    get paused() {
      return this.hovered || this.focused;
    }

    // The slide picture: its colour, with its image centred over it, scaled
    // down to fit where it is larger than the canvas.
    pictureOf(slide) {
      if (slide.picture) return slide.picture;
      const { width, height } = this.size;
      const picture = makeCanvas(width, height);
      const c = picture.getContext("2d");
      c.fillStyle = BACKGROUND_PALETTE[slide.colour - 1];
      c.fillRect(0, 0, width, height);
      const entry = slide.address && this.images.get(slide.address);
      if (entry && entry.loaded) {
        const image = entry.image;
        const scale = Math.min(1, width / image.naturalWidth, height / image.naturalHeight);
        const w = image.naturalWidth * scale;
        const h = image.naturalHeight * scale;
        c.drawImage(image, Math.round((width - w) / 2), Math.round((height - h) / 2), w, h);
      }
      slide.picture = picture;
      return picture;
    }

    pictureChanged(address) {
      for (const slide of this.slides) if (slide.address === address) slide.picture = null;
      if (this.slide().address === address) this.draw(true);
    }

    slide() {
      return this.slides[this.slideIndex];
    }

    startSlide(index, textStep) {
      this.slideIndex = index;
      this.slideTime = 0;
      this.step = 0;
      this.textBase = textStep;
      this.canvas.dataset.quarnelSlide = String(index + 1);
      this.canvas.dataset.quarnelEffect = String(this.slide().effect);
      this.draw(true);
    }

    tick(now) {
      if (this.stopped) return;
      const elapsed = this.lastTick === undefined ? 0 : Math.min(now - this.lastTick, MAX_CLOCK_STEP_MS);
      this.lastTick = now;
      this.displayFrames++;
      if (!this.paused) this.advance(elapsed);
      requestAnimationFrame((t) => this.tick(t));
    }

    advance(elapsed) {
      this.slideTime += elapsed;
      if (this.slideTime >= this.settings.slideRate) {
        const textStep = this.textBase + this.step;
        const carried = this.slideTime - this.settings.slideRate;
        this.startSlide((this.slideIndex + 1) % this.slides.length, textStep);
        this.slideTime = Math.min(carried, this.settings.slideRate);
        return;
      }
      const rate = this.slide().frameRate;
      const step = rate > 0 ? Math.floor(this.slideTime / rate) : this.step + 1;
      if (step === this.step) return;
      this.step = step;
      this.draw(false);
    }

    // Draws the current slide at the current step; unless forced, only when
    // the step shows something new.
    draw(forced) {
      const slide = this.slide();
      const still = reducedMotion.matches;
      const effectStep = still ? slide.frameCount - 1 : Math.min(this.step, slide.frameCount - 1);
      const textMoves = !still && this.settings.textSpeed !== 0 && this.settings.message !== "";
      if (!forced && !textMoves && effectStep === this.drawnEffectStep) return;
      this.drawnEffectStep = effectStep;
      const started = performance.now();
      const effect = still ? EFFECTS[SLIDE_PARAMETERS.effect.fallback - 1] : EFFECTS[slide.effect - 1];
      try {
        this.drawEffect(slide, effect, effectStep);
        this.drawText(still ? 0 : this.textBase + this.step);
      } catch (error) {
        // A browser may refuse a canvas too large for it; the show then stays empty.
        if (!(error instanceof DOMException)) throw error;
        this.stopped = true;
        this.note("canvas", `${this.size.width} x ${this.size.height}`, `nothing drawn: ${error.name}`);
        return;
      }
      const took = performance.now() - started;
      this.drawn++;
      this.drawMs += took;
      this.timings.push(took);
      if (this.timings.length > KEPT_TIMINGS) this.timings.splice(0, this.timings.length - KEPT_TIMINGS);
    }

    drawEffect(slide, effect, step) {
      const ctx = this.ctx;
      const { width, height } = this.size;
      ctx.save();
      // Moving pictures need no filtering, and turned ones cost far less without it.
      ctx.imageSmoothingEnabled = false;
      ctx.fillStyle = BACKGROUND_PALETTE[slide.colour - 1];
      ctx.fillRect(0, 0, width, height);
      ctx.beginPath();
      ctx.rect(0, 0, width, height);
      ctx.clip();
      effect.draw({
        ctx,
        picture: this.pictureOf(slide),
        width,
        height,
        step,
        frames: slide.frameCount,
        progress: slide.frameCount > 1 ? step / (slide.frameCount - 1) : 1,
        params: slide.params,
      });
      ctx.restore();
    }

    // The scrolling text at mid height, wrapping round at the canvas's edges.
    drawText(textStep) {
      const { message, fontSize, fontColour, fontStyle, textSpeed } = this.settings;
      if (message === "") return;
      const ctx = this.ctx;
      const { width, height } = this.size;
      ctx.save();
      ctx.font = `${FONT_STYLES[fontStyle]}${fontSize}pt sans-serif`;
      ctx.fillStyle = TEXT_COLOURS[fontColour];
      ctx.textBaseline = "middle";
      const textWidth = ctx.measureText(message).width;
      let x = (width - textWidth) / 2;
      if (textSpeed !== 0 && !reducedMotion.matches) {
        const period = width + textWidth;
        const start = textSpeed < 0 ? width : -textWidth;
        x = (((start + textSpeed * textStep + textWidth) % period) + period) % period - textWidth;
      }
      ctx.fillText(message, x, height / 2);
      ctx.restore();
    }

    // Draws exactly the picture of slide (from 1) at step (from 0) and stops
    // playback.
    seek(slide, step) {
      this.stopped = true;
      const index = Math.min(Math.max(1, Math.floor(slide)), this.slides.length) - 1;
      this.startSlide(index, 0);
      this.step = Math.max(0, Math.floor(step));
      this.draw(true);
    }

    // The frame timings: every step drawn and its time, the display frames
    // seen, and the mean, median and longest of the last steps.
    stats() {
      const sorted = [...this.timings].sort((a, b) => a - b);
      const sum = sorted.reduce((a, b) => a + b, 0);
      return {
        steps: this.drawn,
        drawMs: this.drawMs,
        displayFrames: this.displayFrames,
        meanMs: sorted.length ? sum / sorted.length : 0,
        medianMs: sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0,
        maxMs: sorted.length ? sorted[sorted.length - 1] : 0,
      };
    }
  }

  // ---------------------------------------------------------------------
  // Every Quarnel applet the browser does not run.
  // ---------------------------------------------------------------------

  function isQuarnelApplet(element) {
    const code = (element.getAttribute("code") ?? "").trim().toLowerCase();
    return (code === "quarnel1" || code === "quarnel1.class") && element instanceof HTMLUnknownElement;
  }

  function start() {
    const players = window.quarnelWeb.players;
    for (const applet of document.querySelectorAll("applet")) {
      if (!isQuarnelApplet(applet) || applet.quarnelPlayer) continue;
      applet.quarnelPlayer = new Player(applet);
      players.push(applet.quarnelPlayer);
    }
  }

  window.quarnelWeb = window.quarnelWeb ?? {
    players: [],
    effects: EFFECTS.map((e) => e.name),
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
