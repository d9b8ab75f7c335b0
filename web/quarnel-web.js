// SPDX-License-Identifier: GPL-3.0-or-later
// Quarnel's browser player: plays the slide show of every Quarnel applet on
// the page, on a canvas, where the browser does not run applets.
"use strict";

(() => {
  // The script's own element, which names the folder of the prepared pictures.
  const SCRIPT = document.currentScript;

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
    // Pixels per tick of the text clock (TEXT_TICK_MS): negative to the
    // left, positive to the right, 0 still.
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
    // Milliseconds between frames; 0 is the fastest, FASTEST_STEP_MS.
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

  // The show's clocks. A frame rate of 0 steps as a display of 60 Hz does,
  // so that a show plays alike on every screen; the text moves on a clock
  // of its own, the same on every slide.
  const FASTEST_STEP_MS = 1000 / 60;
  const TEXT_TICK_MS = 30;
  // The bitmap follows the screen's pixels up to this ratio.
  const MAX_PIXEL_RATIO = 3;
  // The largest side of a bitmap, where browsers still draw.
  const MAX_BITMAP_SIDE = 16384;
  // Only http, https and mail addresses become links.
  const LINK_PROTOCOLS = ["http:", "https:", "mailto:"];

  // ---------------------------------------------------------------------
  // The nineteen effects, by the page's number 1 to 19. Each draws one step
  // of the slide picture with drawImage, transforms, clipping and
  // compositing only: a page opened from disk cannot read its own pixels.
  // Every effect draws in the applet's own pixels (CSS pixels); the canvas's
  // one transform takes them to the bitmap. Each fades its movement out as
  // it runs, and its last step is the picture itself.
  //
  // Each effect parameter runs from 0 (the gentlest) to 1000 (the
  // strongest). Small values keep their plain meaning (pixels, degrees,
  // percent, counts); large ones approach a limit past which the effect
  // would strobe, fold or tear: capped(v, most) = most × tanh(v / most),
  // which is v for small v and never passes most.
  //
  // frame: {ctx, picture, width, height, scale (bitmap pixels per CSS
  // pixel), colour, progress (0 to 1), fading (1 to 0), step, frames,
  // params (the effect's parameters, numbers)}. An effect marked inParts
  // draws the picture in many untransformed parts; its ctx is then a
  // canvas in memory (see drawEffect).
  // ---------------------------------------------------------------------

  const TAU = Math.PI * 2;
  const degrees = (d) => (d * Math.PI) / 180;
  const capped = (v, most) => most * Math.tanh(v / most);
  // A fixed pseudo-random number in [0, 1) for an index, so steps repeat exactly.
  const hash = (i) => {
    let x = Math.imul(i + 0x9e3779b9, 0x85ebca6b);
    x ^= x >>> 13;
    x = Math.imul(x, 0xc2b2ae35);
    x ^= x >>> 16;
    return (x >>> 0) / 4294967296;
  };

  // A picture moved but not scaled lands on whole bitmap pixels: it stays
  // sharp, and the browser copies it without filtering.
  const onPixel = (v, k) => Math.round(v * k) / k;

  // The whole picture at x, y in the applet's pixels, at size w × h.
  function drawPicture(frame, x = 0, y = 0, w = frame.width, h = frame.height) {
    frame.ctx.drawImage(frame.picture, x, y, w, h);
  }

  // The whole picture moved by x, y, on whole bitmap pixels.
  function drawMoved(frame, x, y) {
    drawPicture(frame, onPixel(x, frame.scale.x), onPixel(y, frame.scale.y));
  }

  // The part sx, sy, sw, sh of the picture drawn at dx, dy, dw, dh, all in
  // the applet's pixels.
  function drawPart(frame, sx, sy, sw, sh, dx, dy, dw, dh) {
    const k = frame.scale;
    const moved = sw === dw && sh === dh;
    frame.ctx.drawImage(frame.picture, sx * k.x, sy * k.y, sw * k.x, sh * k.y,
      moved ? onPixel(dx, k.x) : dx, moved ? onPixel(dy, k.y) : dy, dw, dh);
  }

  function drawTransformed(frame, angle, scaleX, scaleY, centreX, centreY) {
    const { ctx, width, height } = frame;
    const cx = centreX ?? width / 2;
    const cy = centreY ?? height / 2;
    ctx.save();
    ctx.translate(cx, cy);
    ctx.rotate(angle);
    ctx.scale(scaleX, scaleY);
    drawPicture(frame, -cx, -cy);
    ctx.restore();
  }

  // Horizontal bands of the picture, band y drawn as draw(y, h) says.
  function forBands(height, band, draw) {
    for (let y = 0; y < height; y += band) draw(y, Math.min(band, height - y));
  }

  // Nested rectangular rings of the picture, from the centre out, ring i
  // turned by angle(i) and zoomed by zoom(i) about the centre. Each ring is
  // clipped to its own area, so that where the turned picture does not
  // reach, the slide's colour below shows, in every browser alike. Each ring
  // overlaps the one inside it by a pixel, so that no seam shows between.
  function drawRings(frame, rings, angle, zoom) {
    const { ctx, width, height } = frame;
    const cx = width / 2;
    const cy = height / 2;
    let inner = null;
    for (let i = 0; i < rings; i++) {
      const w = i === rings - 1 ? width : Math.round((width * (i + 1)) / rings / 2) * 2;
      const h = i === rings - 1 ? height : Math.round((height * (i + 1)) / rings / 2) * 2;
      ctx.save();
      ctx.beginPath();
      ctx.rect(cx - w / 2, cy - h / 2, w, h);
      if (inner && inner.w > 2 && inner.h > 2) ctx.rect(cx - inner.w / 2 + 1, cy - inner.h / 2 + 1, inner.w - 2, inner.h - 2);
      ctx.clip("evenodd");
      ctx.translate(cx, cy);
      ctx.rotate(angle(i));
      const z = zoom(i);
      ctx.scale(z, z);
      drawPicture(frame, -cx, -cy);
      ctx.restore();
      inner = { w, h };
    }
  }

  const EFFECTS = [
    {
      name: "Waterbed",
      inParts: true,
      defaults: [3, 2],
      // Rows ripple sideways in as many horizontal waves as the first
      // parameter says, and up and down in as many vertical waves as the
      // second; the ripples settle as the effect ends. Waves: capped at one
      // for every 48 pixels of height, so that a wave spans twelve bands and
      // never turns into stripes or noise; the up-and-down ripple is kept
      // gentle enough that no band folds over the next.
      draw(frame) {
        const { width, height, step, params } = frame;
        const most = Math.max(1, height / 48);
        const across = capped(params[0], most);
        const down = capped(params[1], most);
        const sway = 12 * frame.fading;
        const lift = Math.min(12, (0.35 * height) / (TAU * Math.max(down, 0.01))) * frame.fading;
        const rise = (y) => lift * Math.sin((TAU * down * y) / height - step * 0.3);
        forBands(height, 4, (y, h) => {
          const x = sway * Math.sin((TAU * across * y) / height + step * 0.4);
          // Each band reaches down to where the next one starts, so no gap
          // opens. It is moved, not stretched: a stretched part is filtered
          // pixel by pixel, fifteen times slower where no GPU draws.
          const top = y + rise(y);
          const reach = Math.ceil(h + Math.max(0, rise(y + h) - rise(y)) + 0.5);
          drawPart(frame, 0, y, width, reach, x, top, width, reach);
        });
      },
    },
    {
      name: "Squish",
      defaults: [50],
      // The picture is pressed flat and springs back. Crunch: how flat, in
      // percent, capped at 90 %, so that it never vanishes.
      draw(frame) {
        const crunch = capped(frame.params[0], 90) / 100;
        const press = crunch * frame.fading * Math.abs(Math.cos(frame.step * 0.3));
        drawTransformed(frame, 0, 1 + press * 0.5, 1 - press);
      },
    },
    {
      name: "Super Spin",
      defaults: [20],
      // The picture spins in from the centre and lands upright on the last
      // frame. Speed: degrees per step, capped at 90, so that the turn never
      // strobes or seems to run backwards.
      draw(frame) {
        const left = frame.frames - 1 - frame.step;
        const scale = Math.max(0.02, frame.progress);
        drawTransformed(frame, degrees(capped(frame.params[0], 90) * left), scale, scale);
      },
    },
    {
      name: "Line Extractor",
      inParts: true,
      defaults: [20],
      // Lines of the picture slide in from both sides and meet on the last
      // frame. Speed: how early they come: 0 moves them evenly, higher
      // values bring them in fast and let them settle slowly (the distance
      // left falls as a power of the time left, from 1 up to 4).
      draw(frame) {
        const { width, height, params } = frame;
        const power = 1 + (3 * params[0]) / (params[0] + 20);
        const travel = width * Math.pow(frame.fading, power);
        let line = 0;
        forBands(height, 4, (y, h) => {
          const x = line++ % 2 ? travel : -travel;
          drawPart(frame, 0, y, width, h, x, y, width, h);
        });
      },
    },
    {
      name: "Bounce",
      defaults: [50],
      // The picture drops in and bounces. Amount: the first bounce's height
      // in percent of the canvas, capped at 90, so that some of the picture
      // always shows.
      draw(frame) {
        const amount = capped(frame.params[0], 90) / 100;
        const lift = frame.height * amount * frame.fading * Math.abs(Math.cos(frame.step * 0.35));
        drawMoved(frame, 0, -lift);
      },
    },
    {
      name: "Qubes",
      inParts: true,
      defaults: [16, 40, 40],
      // The picture in squares, each thrown by up to X and Y pixels,
      // gathering into place. Count: the number of squares, up to 20 on a
      // side; X and Y: pixels, capped at half the canvas's width and height.
      draw(frame) {
        const { width, height, params } = frame;
        const side = Math.max(1, Math.round(capped(Math.sqrt(params[0]), 20)));
        const moveX = capped(params[1], width / 2) * frame.fading;
        const moveY = capped(params[2], height / 2) * frame.fading;
        const tileW = Math.ceil(width / side);
        const tileH = Math.ceil(height / side);
        for (let row = 0; row < side; row++) {
          for (let col = 0; col < side; col++) {
            const i = row * side + col;
            const dx = (hash(2 * i) * 2 - 1) * moveX;
            const dy = (hash(2 * i + 1) * 2 - 1) * moveY;
            const x = col * tileW;
            const y = row * tileH;
            const w = Math.min(tileW, width - x);
            const h = Math.min(tileH, height - y);
            if (w > 0 && h > 0) drawPart(frame, x, y, w, h, x + dx, y + dy, w, h);
          }
        }
      },
    },
    {
      name: "Underwater",
      inParts: true,
      defaults: [],
      // Columns sway up and down in a slow swell that calms as the effect ends.
      draw(frame) {
        const { width, height, step } = frame;
        const swell = 6 * frame.fading;
        for (let x = 0; x < width; x += 8) {
          const w = Math.min(8, width - x);
          drawPart(frame, x, 0, w, height, x, swell * Math.sin(x / 40 + step * 0.25), w, height);
        }
      },
    },
    {
      name: "No Effect",
      defaults: [],
      draw(frame) {
        drawPicture(frame);
      },
    },
    {
      name: "Color Extractor",
      defaults: [20],
      // The red, green and blue of the picture drift apart and meet again.
      // Motion: pixels apart, capped at a quarter of the canvas's width.
      // Where a channel has moved off, the slide colour's share of that
      // channel fills in, so the colour, not black, shows at the edges.
      draw(frame) {
        const { ctx, width, height } = frame;
        const apart = capped(frame.params[0], width / 4) * frame.fading * Math.cos(frame.step * 0.2);
        const channels = channelsOf(frame);
        const colour = BACKGROUND_PALETTE[frame.colour - 1];
        const shares = [colour.slice(1, 3), colour.slice(3, 5), colour.slice(5, 7)];
        ctx.fillStyle = "#000000";
        ctx.fillRect(0, 0, width, height);
        ctx.globalCompositeOperation = "lighter";
        const offsets = [[-apart, 0], [0, apart], [apart, 0]];
        offsets.map(([dx, dy]) => [onPixel(dx, frame.scale.x), onPixel(dy, frame.scale.y)]).forEach(([dx, dy], c) => {
          ctx.drawImage(channels[c], dx, dy, width, height);
          ctx.fillStyle = "#" + shares.map((share, k) => (k === c ? share : "00")).join("");
          if (dx > 0) ctx.fillRect(0, 0, dx, height);
          if (dx < 0) ctx.fillRect(width + dx, 0, -dx, height);
          if (dy > 0) ctx.fillRect(0, 0, width, dy);
          if (dy < 0) ctx.fillRect(0, height + dy, width, -dy);
        });
        ctx.globalCompositeOperation = "source-over";
      },
    },
    {
      name: "Image Layers",
      defaults: [30],
      // Four layers of the picture slide against each other and settle
      // together. Motion: pixels, capped at an eighth of the width, which
      // the outer layers move up to four times.
      draw(frame) {
        const { width, height, step } = frame;
        const motion = capped(frame.params[0], width / 8) * frame.fading;
        const layers = 4;
        const band = Math.ceil(height / layers);
        for (let i = 0; i < layers; i++) {
          const shift = (i % 2 ? 1 : -1) * (i + 1) * motion * Math.sin(step * 0.15 + i);
          const y = i * band;
          const h = Math.min(band, height - y);
          if (h > 0) drawPart(frame, 0, y, width, h, shift, y, width, h);
        }
      },
    },
    {
      name: "Cosine Squisher",
      inParts: true,
      defaults: [],
      // Columns are squeezed by a cosine wave that runs across the picture.
      draw(frame) {
        const { width, height, step } = frame;
        const depth = 0.6 * frame.fading;
        for (let x = 0; x < width; x += 4) {
          const w = Math.min(4, width - x);
          const squeeze = 1 - depth * (0.5 + 0.5 * Math.cos((TAU * x) / width + step * 0.3));
          const h = height * squeeze;
          drawPart(frame, x, 0, w, height, x, (height - h) / 2, w, h);
        }
      },
    },
    {
      name: "Rotate ",
      defaults: [5],
      // The picture turns about its centre, slowing down, and comes to rest
      // upright on the last frame. Rotate speed: degrees per step at the
      // start, capped at 90, so that the turn never strobes or seems to run
      // backwards.
      draw(frame) {
        const speed = capped(frame.params[0], 90);
        const angle = (speed * (frame.frames - 1) * frame.fading * frame.fading) / 2;
        drawTransformed(frame, degrees(angle), 1, 1);
      },
    },
    {
      name: "Stretcher",
      defaults: [50, 50],
      // The picture stretches and springs back. X and Y: percent, capped at
      // 200.
      draw(frame) {
        const pull = frame.fading * Math.abs(Math.sin(frame.step * 0.25 + 0.5));
        const [x, y] = frame.params.map((v) => capped(v, 200) / 100);
        drawTransformed(frame, 0, 1 + x * pull, 1 + y * pull);
      },
    },
    {
      name: "Puddy ",
      inParts: true,
      defaults: [40, 40, 5],
      // Like putty: the middle rows bulge by up to X percent and the whole
      // by Y percent, wobbling the faster the higher the puddy factor. X and
      // Y: percent, capped at 90, so that the picture never flips; puddy:
      // capped at 20, so that the wobble never strobes.
      draw(frame) {
        const { width, height, step, params } = frame;
        const stretchX = capped(params[0], 90) / 100;
        const stretchY = capped(params[1], 90) / 100;
        const wobble = frame.fading * Math.sin(step * 0.1 * (1 + capped(params[2], 20) / 5));
        const scaleY = 1 + stretchY * wobble;
        const top = (height - height * scaleY) / 2;
        forBands(height, 4, (y, h) => {
          const bulge = 1 + stretchX * wobble * Math.sin((Math.PI * (y + h / 2)) / height);
          const w = width * bulge;
          drawPart(frame, 0, y, width, h, (width - w) / 2, top + y * scaleY, w, h * scaleY + 0.5);
        });
      },
    },
    {
      name: "Whatever",
      defaults: [45],
      // The picture in sixteen tiles, each turned about its centre, turning
      // back into place. Motion: degrees, capped at 180.
      draw(frame) {
        const { ctx, width, height, step } = frame;
        const motion = degrees(capped(frame.params[0], 180)) * frame.fading;
        const side = 4;
        const tileW = width / side;
        const tileH = height / side;
        for (let i = 0; i < side * side; i++) {
          const x = (i % side) * tileW;
          const y = Math.floor(i / side) * tileH;
          ctx.save();
          ctx.translate(x + tileW / 2, y + tileH / 2);
          ctx.rotate((hash(i) * 2 - 1) * motion * Math.cos(step * 0.2));
          drawPart(frame, x, y, tileW, tileH, -tileW / 2, -tileH / 2, tileW, tileH);
          ctx.restore();
        }
      },
    },
    {
      name: "Quadpool of Doom",
      defaults: [90],
      // Each quarter of the picture whirls about its own centre, the
      // quarters in turn the other way, unwinding into place. Motion:
      // degrees, capped at 360.
      draw(frame) {
        const { ctx, width, height } = frame;
        const turn = degrees(capped(frame.params[0], 360)) * frame.fading;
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
          drawTransformed(frame, sense * turn, 1, 1, x + halfW / 2, y + halfH / 2);
          ctx.restore();
        }
      },
    },
    {
      name: "Spiral Tap",
      defaults: [30],
      // Rings of the picture turn against each other, each the other way to
      // the ring inside it and the outer ones most, like the thread of a tap,
      // swinging back and forth as they unwind. Motion: degrees of the outer
      // ring, capped at 180.
      draw(frame) {
        const rings = 10;
        const twist = degrees(capped(frame.params[0], 180)) * frame.fading * Math.cos(frame.step * 0.1);
        drawRings(frame, rings, (i) => (i % 2 ? -1 : 1) * twist * ((i + 1) / rings), () => 1);
      },
    },
    {
      name: "Vortex Prison",
      defaults: [60],
      // A vortex that turns the middle most, seen through dark bars that
      // slide across; vortex and bars fade as the effect ends. Motion:
      // degrees of the middle, capped at 180.
      draw(frame) {
        const { ctx, width, height, step } = frame;
        const turn = degrees(capped(frame.params[0], 180)) * frame.fading;
        const rings = 8;
        drawRings(frame, rings, (i) => (turn * (rings - i)) / rings, () => 1);
        const gap = 32;
        const shift = (step * 2) % gap;
        ctx.fillStyle = `rgba(0, 0, 0, ${0.45 * frame.fading})`;
        for (let x = shift - gap; x < width; x += gap) ctx.fillRect(x, 0, 6, height);
      },
    },
    {
      name: "Spiral Wrap",
      defaults: [30],
      // The picture is wound into a tunnel: each ring inward shows it
      // further zoomed and turned on, all the same way, so that it spirals
      // into the middle; it unwinds as the effect ends. Wrap: degrees of the
      // turn from ring to ring, capped at 45; the zoom follows it.
      draw(frame) {
        const rings = 10;
        const wrap = degrees(capped(frame.params[0], 45)) * frame.fading;
        const inward = (i) => rings - 1 - i;
        drawRings(frame, rings, (i) => wrap * inward(i), (i) => 1 + 0.6 * (wrap / degrees(45)) * (inward(i) / rings));
      },
    },
  ];
  const NO_EFFECT = EFFECTS[SLIDE_PARAMETERS.effect.fallback - 1];

  // The picture split into its red, green and blue, kept with the picture.
  function channelsOf(frame) {
    const picture = frame.picture;
    if (!picture.channels) {
      picture.channels = ["#ff0000", "#00ff00", "#0000ff"].map((colour) => {
        const channel = makeCanvas(picture.width, picture.height);
        const c = channel.getContext("2d");
        c.drawImage(picture, 0, 0);
        c.globalCompositeOperation = "multiply";
        c.fillStyle = colour;
        c.fillRect(0, 0, picture.width, picture.height);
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

  // The parameters, as pairs of name and value in the page's order: the
  // first of each name, names without case.
  class ParameterReader {
    constructor(pairs) {
      this.all = pairs;
      this.byName = new Map();
      pairs.forEach(([name], index) => {
        if (!this.byName.has(name.toLowerCase())) this.byName.set(name.toLowerCase(), index);
      });
      this.used = new Set();
      this.notes = [];
    }

    static ofApplet(applet) {
      return new ParameterReader(Array.from(applet.children)
        .filter((e) => e.localName === "param")
        .map((e) => [e.getAttribute("name") ?? "", e.getAttribute("value") ?? ""]));
    }

    // From an object of parameter name and value text, as the <param> tags carry them.
    static ofObject(parameters) {
      return new ParameterReader(Object.entries(parameters ?? {}).map(([name, value]) => [name, String(value)]));
    }

    has(name) {
      return this.byName.has(name.toLowerCase());
    }

    raw(name) {
      const index = this.byName.get(name.toLowerCase());
      if (index === undefined) return undefined;
      this.used.add(index);
      return this.all[index][1];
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
      return this.all.filter((pair, index) => this.used.has(index)).map(([name, value]) => [name, value]);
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
    if (slides.length === 0) {
      const slide = { number: 1, params: [], frameCount: 1 };
      for (const [key, meaning] of Object.entries(SLIDE_PARAMETERS)) slide[key] = meaning.fallback;
      reader.notes.push({ parameter: "slide 1", value: null, used: "No Effect" });
      slides.push(slide);
    }
    return slides;
  }

  // The applet's size from its width and height texts.
  function readSize(texts, notes) {
    const size = {};
    for (const [key, meaning] of Object.entries(APPLET_SIZE)) {
      const text = texts[key] ?? undefined;
      size[key] = readValue(text, meaning);
      if (size[key] === undefined) {
        notes.push({ parameter: meaning.attribute, value: text ?? null, used: meaning.fallback });
        size[key] = meaning.fallback;
      }
    }
    return size;
  }

  // Everything the player shows, read from its parameters and its size.
  function readShow(reader, sizeTexts) {
    const size = readSize(sizeTexts, reader.notes);
    const settings = readSettings(reader);
    const slides = readSlides(reader, settings.slideCount);
    return { size, settings, slides, pairs: reader.pairs(), notes: reader.notes };
  }

  // A path of names inside the page's folder, as an address relative to
  // base; null for one that leaves the folder: an absolute path, "..", a
  // scheme or a drive.
  function addressInside(name, base) {
    if (name === "" || /^[\\/]/.test(name) || name.includes(":")) return null;
    const parts = name.split(/[\\/]/);
    if (parts.some((p) => p === ".." || p === "")) return null;
    return new URL(parts.map(encodeURIComponent).join("/"), base).href;
  }

  const imageAddress = (name) => addressInside(name, document.baseURI);

  // The folder of the prepared pictures that the script line names, or null.
  function picturesFolder() {
    const folder = SCRIPT?.dataset.pictures?.replace(/\/$/, "");
    const address = folder ? addressInside(folder, document.baseURI) : null;
    return address && address + "/";
  }

  // The prepared picture of an image for a show of width × height: the
  // image's name with the size and ".webp" added, in the pictures' folder,
  // as Quarnel's Make HTML writes it: "quarnel-web/sun.gif.640x480.webp".
  function preparedAddress(folder, name, width, height) {
    return folder && addressInside(`${name}.${width}x${height}.webp`, folder);
  }

  // The link as an address a click may open: an http, https or mail address,
  // or one without a scheme of its own, which stays where the page is;
  // null for anything else. The browser's own parser reads it, so tabs,
  // line ends and leading controls hide no other scheme.
  function safeLink(link) {
    let absolute = null;
    try {
      absolute = new URL(link);
    } catch {
      // No scheme of its own: relative to the page.
    }
    if (absolute) return LINK_PROTOCOLS.includes(absolute.protocol) ? absolute.href : null;
    try {
      const relative = new URL(link, document.baseURI);
      return LINK_PROTOCOLS.includes(relative.protocol) || relative.protocol === location.protocol
        ? relative.href : null;
    } catch {
      return null;
    }
  }

  // ---------------------------------------------------------------------
  // The pictures: each slide image is asked for only when its slide shows
  // or comes next, as the prepared picture of the size the screen needs
  // where there is one, else as the original, and decoded before use.
  // ---------------------------------------------------------------------

  class ImageEntry {
    constructor(addresses, onSettled) {
      this.image = new Image();
      this.loaded = false;
      this.done = false;
      this.settled = new Promise((resolve) => {
        const tryNext = () => {
          const address = addresses.shift();
          if (address === undefined) {
            this.done = true;
            onSettled(this);
            resolve();
            return;
          }
          this.image.onerror = tryNext;
          // Decoded before its first draw; Firefox refuses to decode some
          // images it has loaded, which then decode as they are drawn.
          this.image.onload = () => this.image.decode().catch(() => {}).then(() => {
            this.loaded = this.image.naturalWidth > 0;
            this.done = true;
            onSettled(this);
            resolve();
          });
          this.image.src = address;
        };
        tryNext();
      });
    }
  }

  // ---------------------------------------------------------------------
  // The player of one applet.
  // ---------------------------------------------------------------------

  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  const KEPT_TIMINGS = 4096;
  // A wake-up comes this long before a change, so the frame lands on time.
  const WAKE_AHEAD_MS = 20;
  const SWIPE_PX = 40;
  const TAP_PX = 10;

  class Player {
    constructor(applet) {
      this.picturesFolder = picturesFolder();
      this.entries = new Map();
      this.pictures = new Map();
      this.timings = [];
      this.drawn = 0;
      this.drawMs = 0;
      this.displayFrames = 0;
      this.frameRequests = 0;
      this.hovered = false;
      this.focused = false;
      this.userPaused = false;
      this.hidden = document.visibilityState === "hidden";
      this.inView = true;
      this.stopped = false;
      this.fixedAt = null;
      this.loopSlide = null;
      this.canvas = makeCanvas(1, 1);
      this.ctx = this.canvas.getContext("2d");
      this.placeCanvas(applet);
      this.apply(readShow(ParameterReader.ofApplet(applet),
        { width: applet.getAttribute("width") ?? undefined, height: applet.getAttribute("height") ?? undefined }));
      this.listen();
      this.begin(0);
    }

    // ---- values ----

    apply(show) {
      this.size = show.size;
      this.settings = show.settings;
      this.slides = show.slides;
      this.notes = show.notes;
      this.canvas.dataset.quarnelParams = JSON.stringify(show.pairs);
      for (const slide of this.slides) {
        slide.address = imageAddress(slide.image);
        if (slide.image !== "" && slide.address === null)
          this.notes.push({ parameter: `slide ${slide.number} image`, value: slide.image, used: "colour alone" });
      }
      this.placeLink();
      this.canvas.dataset.quarnelNotes = JSON.stringify(this.notes);
      this.noted = new Set();
      this.fitCanvas();
      // The prepared pictures' size is chosen with the show's; the pictures
      // already asked for are kept where the new values use them.
      this.scale = this.preparedScale();
    }

    // Loads new values without loading the page again: {width, height,
    // parameters: {name: text as the page's <param> carries it}, slide (from
    // 1), loopSlide (true: only that slide, again and again)}.
    show(values) {
      const reader = ParameterReader.ofObject(values.parameters);
      this.apply(readShow(reader, { width: textOf(values.width), height: textOf(values.height) }));
      const chosen = Math.min(Math.max(1, Math.floor(Number(values.slide) || 1)), this.slides.length) - 1;
      this.loopSlide = values.loopSlide ? chosen : null;
      this.stopped = false;
      this.begin(this.loopSlide === null ? chosen * this.settings.slideRate : 0);
    }

    // What the script holds now, to compare with the project.
    values() {
      return {
        width: this.size.width,
        height: this.size.height,
        settings: { ...this.settings },
        slides: this.slides.map((s) => ({
          number: s.number, image: s.image, effect: s.effect, frames: s.frames, frameRate: s.frameRate,
          colour: s.colour, params: [...s.params], frameCount: s.frameCount,
        })),
      };
    }

    note(parameter, value, used) {
      this.notes.push({ parameter, value, used });
      this.canvas.dataset.quarnelNotes = JSON.stringify(this.notes);
    }

    // ---- the canvas in the page ----

    placeCanvas(applet) {
      this.canvas.setAttribute("role", "img");
      this.canvas.tabIndex = 0;
      const style = this.canvas.style;
      style.maxWidth = "100%";
      style.height = "auto";
      style.boxSizing = "content-box";
      // Sideways swipes are the show's, not the browser's history.
      style.touchAction = "pan-y pinch-zoom";
      applet.before(this.canvas);
      applet.hidden = true;
    }

    // The canvas wrapped in a link where the link is one a click may open.
    placeLink() {
      const link = this.settings.link;
      const address = link === "" ? null : safeLink(link);
      if (link !== "" && address === null) this.notes.push({ parameter: "link", value: link, used: "" });
      let wrapper = this.canvas.parentElement?.localName === "a" && this.canvas.parentElement.quarnelLink
        ? this.canvas.parentElement : null;
      if (address && !wrapper) {
        wrapper = document.createElement("a");
        wrapper.quarnelLink = true;
        this.canvas.before(wrapper);
        wrapper.append(this.canvas);
      } else if (!address && wrapper) {
        wrapper.before(this.canvas);
        wrapper.remove();
        wrapper = null;
      }
      if (wrapper) wrapper.href = address;
      this.linked = Boolean(wrapper);
      this.canvas.tabIndex = wrapper ? -1 : 0;
      this.focusTarget = wrapper ?? this.canvas;
    }

    // The canvas is as wide as the applet, or its container where that is
    // narrower, at the applet's aspect; its bitmap has the screen's pixels.
    fitCanvas() {
      const { width, height } = this.size;
      const style = this.canvas.style;
      style.width = `${width}px`;
      style.aspectRatio = `${width} / ${height}`;
      this.resizeBitmap();
    }

    resizeBitmap() {
      const { width, height } = this.size;
      const shown = this.canvas.getBoundingClientRect();
      const cssWidth = shown.width > 0 ? shown.width : width;
      const ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
      const wanted = { width: cssWidth * ratio, height: ((cssWidth * height) / width) * ratio };
      const fit = Math.min(1, MAX_BITMAP_SIDE / wanted.width, MAX_BITMAP_SIDE / wanted.height);
      const bitmapWidth = Math.max(1, Math.round(wanted.width * fit));
      const bitmapHeight = Math.max(1, Math.round(wanted.height * fit));
      if (bitmapWidth === this.canvas.width && bitmapHeight === this.canvas.height) return false;
      this.canvas.width = bitmapWidth;
      this.canvas.height = bitmapHeight;
      this.pictures.clear();
      return true;
    }

    // Prepared pictures come at the applet's size and twice it.
    preparedScale() {
      return this.canvas.width > this.size.width || this.canvas.height > this.size.height ? 2 : 1;
    }

    label() {
      const name = this.settings.message || document.title;
      const parts = [name, `Slide ${this.clock.slideIndex + 1} of ${this.slides.length}`];
      if (this.paused) parts.push("Paused");
      return parts.filter((p) => p !== "").join(". ");
    }

    // ---- listening ----

    listen() {
      const on = (type, handler, options) => this.canvas.addEventListener(type, handler, options);
      on("pointerenter", (e) => { if (e.pointerType === "mouse") this.setHovered(true); });
      on("pointerleave", (e) => { if (e.pointerType === "mouse") this.setHovered(false); });
      on("pointerdown", () => { this.pointerFocus = true; });
      // The canvas, or the link around it, takes the focus and the keys.
      const mine = (handler) => (e) => { if (e.target === this.focusTarget) handler(e); };
      document.addEventListener("focusin", mine(() => {
        // Focus from the keyboard pauses; a press of the mouse or a tap does not.
        this.focused = !this.pointerFocus;
        this.pointerFocus = false;
        this.update();
      }));
      document.addEventListener("focusout", mine(() => {
        this.focused = false;
        this.update();
      }));
      document.addEventListener("keydown", mine((e) => this.key(e)));
      on("touchstart", (e) => this.touchStart(e), { passive: true });
      on("touchend", (e) => this.touchEnd(e));
      document.addEventListener("visibilitychange", () => {
        this.hidden = document.visibilityState === "hidden";
        this.update();
      });
      if (window.IntersectionObserver) {
        new IntersectionObserver((entries) => {
          this.inView = entries[entries.length - 1].isIntersecting;
          this.update();
        }).observe(this.canvas);
      }
      if (window.ResizeObserver) {
        new ResizeObserver(() => { if (this.resizeBitmap()) this.redraw(); }).observe(this.canvas);
      }
      this.watchPixelRatio();
      reducedMotion.addEventListener("change", () => this.update());
    }

    // A window moved to a screen of another pixel ratio keeps its size in
    // CSS pixels, so only the ratio's own query tells.
    watchPixelRatio() {
      const ratio = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      ratio.addEventListener("change", () => {
        if (this.resizeBitmap()) this.redraw();
        this.watchPixelRatio();
      }, { once: true });
    }

    setHovered(hovered) {
      this.hovered = hovered;
      this.update();
    }

    key(event) {
      if (event.key === "ArrowRight") this.goTo(1);
      else if (event.key === "ArrowLeft") this.goTo(-1);
      else if (event.key === " ") this.togglePause();
      else return;
      event.preventDefault();
    }

    togglePause() {
      if (this.userPaused) this.play();
      else this.pause();
    }

    touchStart(event) {
      const touch = event.changedTouches[0];
      this.touch = { x: touch.clientX, y: touch.clientY };
    }

    touchEnd(event) {
      const start = this.touch;
      const touch = event.changedTouches[0];
      this.touch = null;
      if (!start || !touch) return;
      const dx = touch.clientX - start.x;
      const dy = touch.clientY - start.y;
      if (Math.abs(dx) >= SWIPE_PX && Math.abs(dx) > Math.abs(dy)) {
        this.goTo(dx < 0 ? 1 : -1);
        event.preventDefault();
      } else if (Math.hypot(dx, dy) < TAP_PX && !this.linked) {
        this.togglePause();
        event.preventDefault();
      }
    }

    // ---- the clock ----

    get paused() {
      return this.userPaused || this.hovered || this.focused;
    }

    get playing() {
      return !this.userPaused && this.fixedAt === null;
    }

    get running() {
      return !this.stopped && !this.paused && !this.hidden && this.inView && this.fixedAt === null
        && !this.waitingFirst;
    }

    play() {
      if (this.fixedAt !== null) this.setClock(this.fixedAt);
      this.fixedAt = null;
      this.userPaused = false;
      this.update();
    }

    pause() {
      this.userPaused = true;
      this.update();
    }

    // The clock at a time of the show, without any hold.
    setClock(showTime) {
      const rate = this.settings.slideRate;
      const round = Math.floor(showTime / rate);
      this.clock = {
        showTime,
        slideIndex: this.loopSlide ?? round % this.slides.length,
        slideStart: round * rate,
        held: false,
        lastNow: undefined,
      };
    }

    // Starts the show at a time: its clock runs once the first picture is
    // ready, or after one slide rate at the latest.
    begin(showTime) {
      this.cancelWake();
      this.setClock(showTime);
      // A show standing at a time stands at that time of the new values.
      if (this.fixedAt !== null) this.fixedState = this.stateAt(this.fixedAt);
      this.enterSlide(this.clock.slideIndex);
      this.waitingFirst = true;
      const first = this.entryOf(this.slide());
      const started = () => {
        if (!this.waitingFirst || this.clock !== clock) return;
        // The canvas changes only where it showed that it waited.
        const waitShown = this.waitSignShown();
        this.waitingFirst = false;
        this.followState();
        if (waitShown) this.redraw();
      };
      const clock = this.clock;
      this.ready = (first ? first.settled : Promise.resolve()).then(started);
      setTimeout(started, this.settings.slideRate);
      this.redraw();
    }

    update() {
      this.followState();
      this.redraw();
    }

    // The clock runs or stands as the player's state now says, and the
    // canvas's label says which.
    followState() {
      if (this.running) {
        this.clock.lastNow = undefined;
        this.schedule();
      } else {
        this.cancelWake();
      }
      this.canvas.setAttribute("aria-label", this.label());
    }

    cancelWake() {
      if (this.timer) clearTimeout(this.timer);
      if (this.frameId) cancelAnimationFrame(this.frameId);
      this.timer = 0;
      this.frameId = 0;
    }

    // Asks for a display frame when the next change is near, else wakes up
    // shortly before it: nothing runs while nothing moves.
    schedule() {
      this.cancelWake();
      if (!this.running) return;
      const delay = this.nextChange();
      if (delay > WAKE_AHEAD_MS) {
        this.timer = setTimeout(() => {
          this.timer = 0;
          this.requestFrame();
        }, delay - WAKE_AHEAD_MS);
      } else {
        this.requestFrame();
      }
    }

    requestFrame() {
      this.frameRequests++;
      this.frameId = requestAnimationFrame((now) => this.tick(now));
    }

    tick(now) {
      this.frameId = 0;
      this.displayFrames++;
      if (!this.running) return;
      const elapsed = this.clock.lastNow === undefined ? 0 : Math.max(0, now - this.clock.lastNow);
      this.clock.lastNow = now;
      this.advance(elapsed);
      this.drawState(this.liveState(), false);
      this.schedule();
    }

    nextIndex(index) {
      return this.loopSlide ?? (index + 1) % this.slides.length;
    }

    // Moves the clock on; a slide whose picture is not ready is waited for,
    // up to one more slide rate.
    advance(elapsed) {
      const c = this.clock;
      const rate = this.settings.slideRate;
      c.showTime += elapsed;
      for (;;) {
        const slideTime = c.showTime - c.slideStart;
        if (slideTime < rate) return;
        const next = this.nextIndex(c.slideIndex);
        if (!this.pictureReady(this.slides[next]) && slideTime < 2 * rate) {
          c.held = true;
          return;
        }
        c.slideStart = c.held ? c.showTime : c.slideStart + rate;
        c.held = false;
        this.enterSlide(next);
      }
    }

    // The show time until something on the canvas changes.
    nextChange() {
      const c = this.clock;
      const rate = this.settings.slideRate;
      const slideTime = c.showTime - c.slideStart;
      if (c.held && this.pictureReady(this.slides[this.nextIndex(c.slideIndex)])) return 0;
      let due = (c.held ? 2 * rate : rate) - slideTime;
      const slide = this.slide();
      const stepMs = stepMsOf(slide);
      const step = Math.floor(Math.min(slideTime, rate) / stepMs);
      if (!reducedMotion.matches && step < slide.frameCount - 1) due = Math.min(due, (step + 1) * stepMs - slideTime);
      if (this.textMoves()) due = Math.min(due, (Math.floor(c.showTime / TEXT_TICK_MS) + 1) * TEXT_TICK_MS - c.showTime);
      return Math.max(0, due);
    }

    textMoves() {
      return !reducedMotion.matches && this.settings.textSpeed !== 0 && this.settings.message !== "";
    }

    liveState() {
      const c = this.clock;
      return this.stateOf(c.slideIndex, Math.min(c.showTime - c.slideStart, this.settings.slideRate), c.showTime);
    }

    // What the canvas shows at slideTime into slide index, showTime into the show.
    stateOf(slideIndex, slideTime, showTime) {
      const slide = this.slides[slideIndex];
      const step = Math.floor(slideTime / stepMsOf(slide));
      return { slideIndex, step: Math.min(step, slide.frameCount - 1), textTick: Math.floor(showTime / TEXT_TICK_MS) };
    }

    stateAt(ms) {
      const rate = this.settings.slideRate;
      const round = Math.floor(ms / rate);
      const slideIndex = this.loopSlide ?? round % this.slides.length;
      return this.stateOf(slideIndex, ms - round * rate, ms);
    }

    slide() {
      return this.slides[this.clock.slideIndex];
    }

    enterSlide(index) {
      this.clock.slideIndex = index;
      const slide = this.slides[index];
      this.canvas.dataset.quarnelSlide = String(index + 1);
      this.canvas.dataset.quarnelEffect = String(slide.effect);
      this.canvas.setAttribute("aria-label", this.label());
      this.want(index);
    }

    // ---- the operations of the editor and the tests ----

    // Draws the show exactly as it is at ms from its start (slide 1 at 0),
    // once its picture is ready; the show then stands there until play().
    drawAt(ms) {
      this.fixedAt = Math.max(0, Number(ms) || 0);
      this.followState();
      return this.drawFixed(this.stateAt(this.fixedAt));
    }

    // Draws exactly slide (from 1) at step (from 0), the text at its start,
    // and stops playback.
    seek(slideNumber, step) {
      this.fixedAt = 0;
      this.followState();
      const slideIndex = Math.min(Math.max(1, Math.floor(slideNumber)), this.slides.length) - 1;
      return this.drawFixed({ slideIndex, step: Math.max(0, Math.floor(step)), textTick: 0 });
    }

    drawFixed(state) {
      this.clock.slideIndex = state.slideIndex;
      this.enterSlide(state.slideIndex);
      const entry = this.entryOf(this.slides[state.slideIndex]);
      const wanted = (this.fixedState = state);
      const draw = () => {
        if (this.fixedState === wanted) this.drawState(state, true);
      };
      // Where the picture is ready (pictureReady), the canvas is drawn at
      // once: the export reads it back in the same call, not one later.
      if (!entry || entry.done) {
        draw();
        return Promise.resolve();
      }
      return entry.settled.then(draw);
    }

    // ---- pictures ----

    // Asks for the pictures of slide index and the next one, the next only
    // once the first is ready, and lets go of every other.
    want(index) {
      const slide = this.slides[index];
      const next = this.slides[this.nextIndex(index)];
      const keep = new Set([this.entryKey(slide), this.entryKey(next)]);
      for (const key of [...this.entries.keys()]) if (!keep.has(key)) this.entries.delete(key);
      for (const key of [...this.pictures.keys()]) if (!keep.has(key.split("|")[0])) this.pictures.delete(key);
      const current = this.entryOf(slide, true);
      const ahead = () => this.entryOf(next, true);
      if (current && !current.done) current.settled.then(ahead);
      else ahead();
    }

    entryKey(slide) {
      return slide.address ? `${slide.address}@${this.scale}` : "";
    }

    // The image of a slide, asked for now where create is set.
    entryOf(slide, create) {
      if (!slide.address) return null;
      const key = this.entryKey(slide);
      let entry = this.entries.get(key);
      if (!entry && create) {
        const { width, height } = this.size;
        const prepared = preparedAddress(this.picturesFolder, slide.image, width * this.scale, height * this.scale);
        entry = new ImageEntry(prepared ? [prepared, slide.address] : [slide.address], (settled) => {
          // Each image that fails is noted once, however often its slide comes round.
          const where = `slide ${slide.number} image`;
          if (!settled.loaded && !this.noted.has(where)) {
            this.noted.add(where);
            this.note(where, slide.image, "colour alone");
          }
          this.pictureChanged(key);
        });
        this.entries.set(key, entry);
      }
      return entry ?? null;
    }

    pictureReady(slide) {
      const entry = this.entryOf(slide);
      return !slide.address || (entry !== null && entry.done);
    }

    pictureChanged(key) {
      if (this.entries.get(key) === undefined) return;
      if (this.entryKey(this.slide()) === key && this.fixedAt === null) this.redraw();
      if (this.running) this.schedule();
    }

    // The slide picture at the bitmap's size: its colour, with its image
    // centred over it, scaled down to fit where it is larger than the show.
    pictureOf(slide) {
      const entry = this.entryOf(slide);
      const ready = entry !== null && entry.loaded;
      const key = `${this.entryKey(slide)}|${slide.colour}|${ready}`;
      let picture = this.pictures.get(key);
      if (picture) return picture;
      const { width, height } = this.size;
      picture = makeCanvas(this.canvas.width, this.canvas.height);
      const c = picture.getContext("2d");
      c.setTransform(this.canvas.width / width, 0, 0, this.canvas.height / height, 0, 0);
      c.fillStyle = BACKGROUND_PALETTE[slide.colour - 1];
      c.fillRect(0, 0, width, height);
      if (ready) {
        // A prepared picture is the original fitted into twice the show at
        // most, so fitting it again gives the original's place.
        const image = entry.image;
        const scale = Math.min(1, width / image.naturalWidth, height / image.naturalHeight);
        const w = image.naturalWidth * scale;
        const h = image.naturalHeight * scale;
        c.imageSmoothingQuality = "high";
        c.drawImage(image, Math.round((width - w) / 2), Math.round((height - h) / 2), w, h);
        this.pictures.delete(`${this.entryKey(slide)}|${slide.colour}|false`);
      }
      this.pictures.set(key, picture);
      return picture;
    }

    // ---- drawing ----

    redraw() {
      if (this.fixedAt !== null) {
        if (this.fixedState) this.drawState(this.fixedState, true);
        return;
      }
      this.drawState(this.liveState(), true);
    }

    // Draws a state of the show; unless forced, only when it shows
    // something new.
    drawState(state, forced) {
      if (this.stopped) return;
      const slide = this.slides[state.slideIndex];
      const still = reducedMotion.matches;
      const effectStep = still ? slide.frameCount - 1 : state.step;
      const textTick = this.textMoves() ? state.textTick : 0;
      const key = `${state.slideIndex}/${effectStep}/${textTick}`;
      if (!forced && key === this.drawnKey) return;
      this.drawnKey = key;
      const started = performance.now();
      try {
        this.drawEffect(slide, effectStep);
        this.drawText(textTick);
        this.drawSigns();
      } catch (error) {
        // A browser may refuse a canvas too large for it; the show then stays empty.
        if (!(error instanceof DOMException)) throw error;
        this.stopped = true;
        this.cancelWake();
        this.note("canvas", `${this.size.width} x ${this.size.height}`, `nothing drawn: ${error.name}`);
        return;
      }
      const took = performance.now() - started;
      // What was drawn, for the tests: the slide, with its picture or its
      // colour alone, and whether the clock still waits for the first picture.
      const entry = this.entryOf(slide);
      const drawn = `${state.slideIndex + 1} ${entry?.loaded ? "picture" : "colour"}${this.waitingFirst ? " waiting" : ""}`;
      if (this.canvas.dataset.quarnelDrawn !== drawn) this.canvas.dataset.quarnelDrawn = drawn;
      this.drawn++;
      this.drawMs += took;
      this.timings.push(took);
      if (this.timings.length > KEPT_TIMINGS) this.timings.splice(0, this.timings.length - KEPT_TIMINGS);
    }

    // An effect that draws the picture in many parts draws them on a canvas
    // of its own in memory, put on the shown one in one copy: where Chromium
    // draws a page's canvas without a GPU, each drawImage on it costs a fifth
    // of a millisecond whatever its size, on an OffscreenCanvas a hundredth,
    // and these effects draw a hundred parts or more a step (40 ms a step
    // became 2 to 15 on a 640 x 480 show). A turned or scaled whole picture
    // is drawn faster on the page's canvas itself.
    drawEffect(slide, step) {
      const last = step >= slide.frameCount - 1;
      const effect = last ? NO_EFFECT : EFFECTS[slide.effect - 1];
      // The canvas in memory is kept only while such an effect runs.
      if (!effect.inParts) this.work = null;
      const ctx = (effect.inParts && this.workContext()) || this.ctx;
      const { width, height } = this.size;
      const progress = last ? 1 : step / (slide.frameCount - 1);
      ctx.save();
      ctx.setTransform(this.canvas.width / width, 0, 0, this.canvas.height / height, 0, 0);
      ctx.imageSmoothingEnabled = true;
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
        scale: { x: this.canvas.width / width, y: this.canvas.height / height },
        colour: slide.colour,
        step,
        frames: slide.frameCount,
        progress,
        fading: 1 - progress,
        params: slide.params,
      });
      ctx.restore();
      if (ctx !== this.ctx) {
        this.ctx.save();
        this.ctx.setTransform(1, 0, 0, 1, 0, 0);
        this.ctx.globalCompositeOperation = "copy";
        this.ctx.drawImage(ctx.canvas, 0, 0);
        this.ctx.restore();
      }
    }

    // The canvas the effects in parts draw on, at the shown canvas's size,
    // where the browser has OffscreenCanvas; kept in memory, so that the
    // parts are drawn alike with a GPU or without.
    workContext() {
      if (typeof OffscreenCanvas !== "function") return null;
      const { width, height } = this.canvas;
      if (this.work?.canvas.width !== width || this.work?.canvas.height !== height) {
        this.work = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
      }
      return this.work;
    }

    // The scrolling text at mid height, wrapping round at the canvas's
    // edges; standing still, it is centred, on as many lines as it needs.
    drawText(textTick) {
      const { message, fontSize, fontColour, fontStyle, textSpeed } = this.settings;
      if (message === "") return;
      const ctx = this.ctx;
      const { width, height } = this.size;
      ctx.save();
      ctx.setTransform(this.canvas.width / width, 0, 0, this.canvas.height / height, 0, 0);
      ctx.fillStyle = TEXT_COLOURS[fontColour];
      ctx.textBaseline = "middle";
      const font = (size) => `${FONT_STYLES[fontStyle]}${size}pt sans-serif`;
      ctx.font = font(fontSize);
      const textWidth = ctx.measureText(message).width;
      if (this.textMoves()) {
        const period = width + textWidth;
        const start = textSpeed < 0 ? width : -textWidth;
        const x = (((start + textSpeed * textTick + textWidth) % period) + period) % period - textWidth;
        ctx.fillText(message, x, height / 2);
      } else if (textWidth <= width) {
        ctx.fillText(message, (width - textWidth) / 2, height / 2);
      } else {
        this.drawWrapped(message, font, fontSize);
      }
      ctx.restore();
    }

    // A still message wider than the show: broken into lines that fit, in
    // a smaller size where the lines would not fit the height.
    drawWrapped(message, font, fontSize) {
      const ctx = this.ctx;
      const { width, height } = this.size;
      let size = fontSize;
      let lines = [];
      for (;;) {
        ctx.font = font(size);
        lines = wrapLines(ctx, message, width);
        const lineHeight = (size * 4) / 3 * 1.2;
        if (lines.length * lineHeight <= height || size <= 1) {
          const top = height / 2 - ((lines.length - 1) * lineHeight) / 2;
          ctx.textAlign = "center";
          lines.forEach((line, i) => ctx.fillText(line, width / 2, top + i * lineHeight));
          return;
        }
        size = Math.max(1, Math.floor(size * 0.85));
      }
    }

    // The signs over the show: paused, and waiting for the first picture.
    drawSigns() {
      const ctx = this.ctx;
      const { width, height } = this.size;
      ctx.save();
      ctx.setTransform(this.canvas.width / width, 0, 0, this.canvas.height / height, 0, 0);
      if (this.paused) {
        const x = width - 26;
        ctx.fillStyle = "rgba(0, 0, 0, 0.5)";
        ctx.fillRect(x, 6, 20, 20);
        ctx.fillStyle = "rgba(255, 255, 255, 0.9)";
        ctx.fillRect(x + 5, 10, 3.5, 12);
        ctx.fillRect(x + 11.5, 10, 3.5, 12);
      }
      if (this.waitSignShown()) {
        ctx.fillStyle = "rgba(255, 255, 255, 0.55)";
        for (let i = 0; i < 3; i++) {
          ctx.beginPath();
          ctx.arc(width / 2 + (i - 1) * 10, height - 12, 2.5, 0, TAU);
          ctx.fill();
        }
      }
      ctx.restore();
    }

    // The dots that say the show waits for its first picture.
    waitSignShown() {
      return this.waitingFirst && Boolean(this.slide().address) && !this.pictureReady(this.slide());
    }

    // ---- a viewer's controls ----

    // The previous or next slide, from its start.
    goTo(delta) {
      const n = this.slides.length;
      const index = (((this.clock.slideIndex + delta) % n) + n) % n;
      if (this.fixedAt !== null) this.setClock(this.fixedAt);
      this.fixedAt = null;
      this.loopSlide = this.loopSlide === null ? null : index;
      const c = this.clock;
      c.slideStart = c.showTime;
      c.held = false;
      this.enterSlide(index);
      this.redraw();
      if (this.running) this.schedule();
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
        frameRequests: this.frameRequests,
        meanMs: sorted.length ? sum / sorted.length : 0,
        medianMs: sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0,
        maxMs: sorted.length ? sorted[sorted.length - 1] : 0,
      };
    }
  }

  function stepMsOf(slide) {
    return slide.frameRate > 0 ? slide.frameRate : FASTEST_STEP_MS;
  }

  function textOf(value) {
    return value === undefined || value === null ? undefined : String(value);
  }

  // The words of text in lines no wider than width; a word wider than that
  // is broken where it must be.
  function wrapLines(ctx, text, width) {
    const lines = [];
    let line = "";
    const fits = (t) => ctx.measureText(t).width <= width;
    for (const word of text.split(/\s+/).filter((w) => w !== "")) {
      const tried = line === "" ? word : `${line} ${word}`;
      if (fits(tried)) {
        line = tried;
        continue;
      }
      if (line !== "") lines.push(line);
      line = "";
      for (const character of word) {
        if (line !== "" && !fits(line + character)) {
          lines.push(line);
          line = "";
        }
        line += character;
      }
    }
    if (line !== "") lines.push(line);
    return lines;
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
