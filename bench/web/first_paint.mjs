// SPDX-License-Identifier: GPL-2.0-or-later
// See first_paint.sh.   node first_paint.mjs SITE WORK RUNS
import {spawn} from 'node:child_process';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(path.join(process.env.ORVANTA_NODE_MODULES, 'x.js'));
const puppeteer = require('puppeteer-core');
const [site, work, runsText] = process.argv.slice(2);
const runs = Number(runsText);
const kRatioBudget = 1.5;
const kPhoneChartBudgetMs = 1500;
const kPhoneCpuSlowdown = 4;
const kWaitMs = 300000;

function startServer() {
  return new Promise((resolve, reject) => {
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
const {server, port} = await startServer();
process.on('exit', () => {
  try {
    process.kill(-server.pid);
  } catch (e) { /* stopped */ }
});
const args = ['--headless', '--disable-gpu', '--disable-background-networking',
              '--disable-component-update', '--no-first-run', '--disable-sync',
              `--user-data-dir=${path.join(work, 'profile')}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', args, headless: true,
                                        protocolTimeout: kWaitMs});

// One load in a fresh private context: the first paint (ms from the navigation's start);
// with a slowdown, the first chart after a key given at the first frame.
async function load(address, slowdown = 1) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                          hasTouch: true});
  if (slowdown > 1) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    await page.evaluateOnNewDocument(() => {
      const putImageData = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function(...paintArgs) {
        const result = putImageData.apply(this, paintArgs);
        if (window.keyGiven === undefined) {
          window.keyGiven = performance.now();
          setTimeout(() => document.getElementById('chart').dispatchEvent(
                         new KeyboardEvent('keydown', {key: ' ', bubbles: true})), 0);
        } else if (window.firstChartMs === undefined && window.Module &&
                   window.Module._orv_chart_past_title()) {
          window.firstChartMs = performance.now();
        }
        return result;
      };
    });
  }
  // Generous waits: a busy machine makes a run slow, never a failure.
  await page.goto(address, {waitUntil: 'domcontentloaded', timeout: kWaitMs});
  const measure = slowdown > 1 ? 'window.firstChartMs' :
                                 '(window.orvanta ? window.orvanta.firstPaintMs : window.firstPaintMs)';
  await page.waitForFunction(`${measure} != null`, {timeout: kWaitMs, polling: 10});
  const ms = await page.evaluate(measure);
  await context.close();
  return ms;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const origin = `http://127.0.0.1:${port}`;
// One of each first, not counted: the server and the browser warmed up.
await load(`${origin}/index.html?date=2027-03-01`);
await load(`${origin}/floor.html`);
const pageMs = [], floorMs = [], phoneMs = [];
for (let run = 0; run < runs; ++run) {
  pageMs.push(await load(`${origin}/index.html?date=2027-03-01`));
  floorMs.push(await load(`${origin}/floor.html`));
}
for (let run = 0; run < runs; ++run) {
  phoneMs.push(await load(`${origin}/index.html?date=2027-03-01`, kPhoneCpuSlowdown));
}
await browser.close();

const page = median(pageMs), floor = median(floorMs), phone = median(phoneMs);
const ratio = page / floor;
const fixed = (v) => v.toFixed(1);
console.log(`first paint: ${fixed(page)} ms (median of ${runs}, ${fixed(Math.min(...pageMs))}` +
            `..${fixed(Math.max(...pageMs))}); floor ${fixed(floor)} ms (${fixed(Math.min(...floorMs))}` +
            `..${fixed(Math.max(...floorMs))}); ${ratio.toFixed(2)} x the floor, budget ${kRatioBudget} x`);
console.log(`first chart on a phone profile (CPU ${kPhoneCpuSlowdown} x slower, a key at the first ` +
            `frame): ${fixed(phone)} ms (median of ${runs}, max ${fixed(Math.max(...phoneMs))}), ` +
            `budget ${kPhoneChartBudgetMs} ms`);
process.exit(ratio <= kRatioBudget && phone <= kPhoneChartBudgetMs ? 0 : 1);
