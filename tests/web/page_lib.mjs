// SPDX-License-Identifier: GPL-2.0-or-later
// What the chart page's browser tests share: the checks, the references (orvant25 --png
// decoded to colour numbers, compared with the canvas), the waits and the local server.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';

export const require = createRequire(path.join(process.env.ORVANTA_NODE_MODULES, 'x.js'));

export const kWidth = 640, kHeight = 350;
const kBlinkingEntry = 11;
// The deadline of every wait, as the shell tests have it (tests/e2e_lib/wait.sh).
export const kWaitMs = 30000 * Number(process.env.E2E_DEADLINE_SCALE || 1);

// SITE: the built site; WORK: a scratch folder; ORVANT25: the native chart program.
let site = '', work = '', orvant25 = '';
export function setUp(paths) {
  ({site, work, orvant25} = paths);
}
export function failureCount() {
  return failures;
}

let failures = 0;
export function fail(what) {
  console.error(`FAIL: ${what}`);
  failures += 1;
}
export function check(condition, what) {
  if (!condition) fail(what);
  return condition;
}

// --- references: orvant25 --png of a person file, decoded to colour numbers ---

export function record(text) {
  const bytes = Buffer.alloc(36);
  bytes[0] = text.length;
  bytes.write(text, 1, 'latin1');
  return bytes;
}
export function personFile(...texts) {
  return Buffer.concat(texts.map(record));
}

// An indexed PNG of 4 or 8 bits a pixel, as colour numbers.
export function decodePng(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, depth = 0, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      if ((depth !== 4 && depth !== 8) || body[9] !== 3) {
        throw new Error(`${file}: not a 4- or 8-bit indexed PNG`);
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rowBytes = Math.ceil((width * depth) / 8);
  const indices = new Uint8Array(width * height);
  const previous = new Uint8Array(rowBytes);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const line = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    // The filters work on bytes; below 8 bits a pixel, the byte to the left is the one before.
    const out = new Uint8Array(rowBytes);
    for (let x = 0; x < rowBytes; ++x) {
      const a = x > 0 ? out[x - 1] : 0, b = previous[x], c = x > 0 ? previous[x - 1] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      out[x] = (line[x] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      indices[y * width + x] = depth === 8 ? out[x] : (out[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f;
    }
    previous.set(out);
  }
  return {width, height, indices, palette};
}

let pictures = 0;
let failedShots = 0;
export function chartPicture(file, date) {
  const folder = path.join(work, `picture-${++pictures}`);
  fs.mkdirSync(folder, {recursive: true});
  fs.writeFileSync(path.join(folder, '25ORVAN.CFG'), file);
  execFileSync(orvant25, ['--png', 'chart.png', '--date', date], {cwd: folder});
  return decodePng(path.join(folder, 'chart.png'));
}

// The canvas equals the picture when every pixel shows its colour number's palette colour;
// the blinking entry may stand at any one colour of its cycle, the same for all its pixels.
export function differences(rgba, picture) {
  let wrong = 0, blink = null;
  for (let i = 0; i < kWidth * kHeight; ++i) {
    const index = picture.indices[i];
    const r = rgba[4 * i], g = rgba[4 * i + 1], b = rgba[4 * i + 2];
    if (index === kBlinkingEntry) {
      const colour = (r << 16) | (g << 8) | b;
      if (blink === null) blink = colour;
      if (colour !== blink) ++wrong;
      continue;
    }
    const p = picture.palette;
    if (r !== p[3 * index] || g !== p[3 * index + 1] || b !== p[3 * index + 2]) ++wrong;
  }
  return wrong;
}

export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('chart');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 8192) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Waits until the canvas shows the picture; false (with the count of wrong pixels) if not.
export async function expectChart(page, picture, what) {
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('chart');
    return [canvas.width, canvas.height];
  });
  if (!check(size[0] === kWidth && size[1] === kHeight, `${what}: the canvas is ${size}`)) return;
  const deadline = Date.now() + kWaitMs;
  let wrong = -1;
  while (Date.now() < deadline) {
    wrong = differences(await canvasPixels(page), picture);
    if (wrong === 0) return true;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const shot = path.join(work, `failed-${++failedShots}.png`);
  await page.screenshot({path: shot});
  fail(`${what}: ${wrong} pixels differ from orvant25 --png (the page: ${shot})`);
  return false;
}

export async function waitFor(page, predicate, what, ...args) {
  try {
    await page.waitForFunction(predicate, {timeout: kWaitMs, polling: 20}, ...args);
    return true;
  } catch (e) {
    fail(`${what}: timed out`);
    return false;
  }
}

// The page besides the canvas comes once the chart is past its title, or once the title has
// stood a moment (page.js).
export async function waitForPageRest(page, what) {
  return waitFor(page, () => !document.documentElement.classList.contains('starting'),
                 `${what}: the rest of the page`);
}

// --- the server and the browser ---

export function startServer() {
  return new Promise((resolve, reject) => {
    // In a process group of its own, so that stopping it stops whatever python3 started.
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
                         {cwd: site, stdio: ['ignore', 'pipe', 'pipe'], detached: true});
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = seen.match(/port (\d+)/);
      if (found) resolve({server, port: Number(found[1])});
    });
    server.on('exit', () => reject(new Error(`the server ended: ${seen}`)));
  });
}


// Debian's Chromium, headless, on a profile of its own.
export function launchArgs(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', '--disable-sync',
                '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}
