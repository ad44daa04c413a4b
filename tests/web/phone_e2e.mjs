// SPDX-License-Identifier: GPL-2.0-or-later
// The chart page on a phone, in headless Chromium (Debian's, driven by puppeteer-core):
// installable (no installability error, the manifest and its icons at their sizes); at a
// phone's size and at 320 x 640 nothing scrolls sideways, the canvas fits and every button
// is at least 44 x 44, and on its side the whole chart with its focus ring is on the screen;
// taps, swipes of real touch events and each button step the chart as its key does (the
// canvas against orvant25 --png, the text against orvant25 --report); F1 to F3 named by their
// text; no WCAG 2.1 AA violation by axe-core in light and dark, nor of its experimental
// Label in Name rule; imports the chart could not show are refused and the persons kept;
// the address's date message stays; the page offline.
//   node phone_e2e.mjs SITE WORK ORVANT25
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {check, chartPicture, expectChart, fail, failureCount, kWaitMs, launchArgs, personFile,
        require, setUp, startServer, waitFor, waitForPageRest} from './page_lib.mjs';

const puppeteer = require('puppeteer-core');
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const [site, work, orvant25] = process.argv.slice(2);
setUp({site, work, orvant25});

const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kSmall = {width: 320, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const kOnItsSide = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kMinTargetPx = 44;
const date = '2027-03-01';
const four = ['12101815xAda Lovelace', '12251994xChristmas Child', '02291960xLeap Day',
              '07041976xIndependence Kid'];

function dayAfter(iso, days) {
  const d = new Date(`${iso}T12:00:00Z`);
  d.setUTCDate(d.getUTCDate() + days);
  return d.toISOString().slice(0, 10);
}

let reports = 0;
function reportText(file, day) {
  const folder = path.join(work, `report-${++reports}`);
  fs.mkdirSync(folder, {recursive: true});
  fs.writeFileSync(path.join(folder, '25ORVAN.CFG'), file);
  return execFileSync(orvant25, ['--report', '--date', day], {cwd: folder, encoding: 'utf8'});
}
const collapsed = (text) => text.replace(/\s+/g, ' ').trim();

// The canvas shows the chart of these persons at this day, and the text beside it says
// what --report says for them.
async function expectDay(page, texts, day, what) {
  const file = personFile(...texts);
  await expectChart(page, chartPicture(file, day), `${what}: the canvas`);
  const expected = collapsed(reportText(file, day));
  const deadline = Date.now() + kWaitMs;
  let shown = '';
  while (Date.now() < deadline) {
    shown = collapsed(await page.$eval('#chart-text-body', (body) => body.innerText));
    if (shown === expected) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  fail(`${what}: the text beside the chart [${shown}] is not --report's [${expected}]`);
}

const {server, port} = await startServer();
process.on('exit', () => {
  try {
    process.kill(-server.pid);
  } catch (e) { /* already stopped */ }
});
const origin = `http://127.0.0.1:${port}`;
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium',
                                        args: launchArgs(path.join(work, 'phone-profile')),
                                        headless: true});
const consoleErrors = [];

async function openPage(context, query, viewport, name, features = []) {
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(`${name}: ${message.text()}`);
  });
  page.on('pageerror', (error) => consoleErrors.push(`${name}: ${error.message}`));
  await page.setViewport(viewport);
  await page.emulateMediaFeatures(features);
  await page.goto(`${origin}/${query}`);
  await waitFor(page, () => window.orvanta && window.orvanta.ready && window.orvanta.paints > 0,
                `${name}: the title`);
  await waitForPageRest(page, name);
  return page;
}

async function touchPath(page, points) {
  const session = await page.createCDPSession();
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [points[0]]});
  for (const point of points.slice(1)) {
    await session.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [point]});
  }
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await session.detach();
}
async function canvasMiddle(page) {
  const box = await page.$eval('#chart', (c) => {
    const r = c.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width};
  });
  return box;
}
async function tap(page) {
  const {x, y} = await canvasMiddle(page);
  await touchPath(page, [{x, y}]);
}
async function swipe(page, direction) {
  const {x, y, width} = await canvasMiddle(page);
  const reach = direction * width * 0.3;
  await touchPath(page, [0, 0.25, 0.5, 0.75, 1].map((f) => ({x: x + f * reach, y: y + f * 4})));
}
async function clickButton(page, label) {
  const buttons = await page.$$('.chart-buttons button');
  for (const button of buttons) {
    if (await button.evaluate((b) => b.textContent) === label) {
      // A click, as a tap that a busy machine stretches past a long press gives none.
      await button.click();
      return;
    }
  }
  fail(`no button ${label}`);
}

// No sideways scroll, the canvas inside the width, every target of the page 44 x 44.
async function checkLayout(page, what) {
  const layout = await page.evaluate(() => {
    const chart = document.getElementById('chart').getBoundingClientRect();
    const targets = [...document.querySelectorAll('button, .file-button, select, input')]
                        .filter((e) => !e.closest('.file-button') || e.matches('.file-button'))
                        .map((e) => ({name: e.textContent.trim() || e.id || e.type,
                                      rect: e.getBoundingClientRect()}))
                        .filter((t) => t.rect.width > 0 && t.rect.height > 0)
                        .map((t) => ({name: t.name, width: t.rect.width, height: t.rect.height}));
    return {scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
            height: innerHeight, chart: {left: chart.left, right: chart.right,
                                         height: chart.height}, targets};
  });
  check(layout.scrollWidth <= layout.width,
        `${what}: the page scrolls sideways (${layout.scrollWidth} > ${layout.width})`);
  check(layout.chart.left >= 0 && layout.chart.right <= layout.width,
        `${what}: the canvas reaches ${layout.chart.left}..${layout.chart.right} of ${layout.width}`);
  check(layout.targets.length >= 14, `${what}: only ${layout.targets.length} targets seen`);
  for (const target of layout.targets) {
    check(target.width >= kMinTargetPx && target.height >= kMinTargetPx,
          `${what}: "${target.name}" is ${target.width} x ${target.height}`);
  }
  return layout;
}

async function axeViolations(page) {
  await page.addScriptTag({content: axeSource});
  return page.evaluate(async () => {
    // Label in Name (WCAG 2.5.3) is an experimental rule of axe, in none of its tag sets.
    const labelInName = 'label-content-name-mismatch';
    const result = await window.axe.run(document, {
        runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']},
        rules: {[labelInName]: {enabled: true}}});
    const ran = ['passes', 'violations', 'incomplete', 'inapplicable'].some(
        (kind) => result[kind].some((rule) => rule.id === labelInName));
    return [...(ran ? [] : [`${labelInName} did not run`]),
            ...result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`)];
  });
}

// 1. Installable: no installability error; the manifest and its icons at their sizes. In
// the browser's own profile, as a new context is private and never installs.
{
  const context = browser.defaultBrowserContext();
  const page = await openPage(context, '', kPhone, 'install');
  await waitFor(page, () => navigator.serviceWorker.controller !== null,
                'install: the service worker does not control the page');
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        `install: ${JSON.stringify(installabilityErrors)}`);
  const {url, errors, data} = await session.send('Page.getAppManifest');
  check(url.endsWith('/manifest.webmanifest') && errors.length === 0 && data,
        `install: the manifest ${url}: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  check(manifest.display === 'standalone' && manifest.start_url && manifest.scope,
        'install: the manifest is not standalone with start and scope');
  const purposes = manifest.icons.map((icon) => icon.purpose);
  check(purposes.includes('maskable'), 'install: no maskable icon');
  for (const size of [192, 512]) {
    check(manifest.icons.some((icon) => icon.sizes === `${size}x${size}`),
          `install: no ${size} icon`);
  }
  for (const icon of manifest.icons) {
    const got = await page.evaluate(async (src) => {
      const response = await fetch(src);
      const bitmap = await createImageBitmap(await response.blob());
      return `${response.status} ${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    check(got === `200 ${icon.sizes}`, `install: ${icon.src} is ${got}, not ${icon.sizes}`);
  }
  await page.close();
}

// 2. On a phone: the layout, a tap on the title, swipes and every button against the
// native outputs, the persons as F1 to F3 name them, and axe in light and dark.
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `?date=${date}`, kPhone, 'phone');
  const importFile = path.join(work, 'four.cfg');
  fs.writeFileSync(importFile, personFile(...four));
  await (await page.$('#import')).uploadFile(importFile);
  await waitFor(page, () => window.orvanta.runs === 2 && window.orvanta.running &&
                !window.orvanta.restarting, 'phone: the import starts the chart afresh');
  await checkLayout(page, 'phone 390 x 844');
  await page.screenshot({path: path.join(work, 'page-phone-title.png')});
  await tap(page);
  await expectDay(page, four, date, 'a tap on the title');
  await swipe(page, -1);
  await expectDay(page, four, dayAfter(date, 1), 'a swipe to the left');
  await swipe(page, +1);
  await expectDay(page, four, date, 'a swipe to the right');
  const steps = [['Following Day', 1], ['Previous Day', 0], ['Following Week', 7],
                 ['Previous Week', 0], ['Following Week', 7], ['Reset To Today', 0]];
  for (const [label, offset] of steps) {
    await clickButton(page, label);
    await expectDay(page, four, dayAfter(date, offset), `the button ${label}`);
  }
  let order = [...four];
  for (const [key, slot] of [['F1', 2], ['F2', 3], ['F3', 4]]) {
    const name = order[slot - 1].substring(9);
    [order[0], order[slot - 1]] = [order[slot - 1], order[0]];
    await clickButton(page, `${key}: ${name}`);
    await expectDay(page, order, date, `the button ${key}: ${name}`);
  }
  // F1 to F3 are named by their visible text, as speech input says them (Label in Name);
  // what they do follows as their description.
  for (const button of await page.$$('.chart-buttons button[data-slot]')) {
    const shown = await button.evaluate((b) => b.textContent);
    const node = await page.accessibility.snapshot({root: button});
    check(node.name === shown &&
          node.description === `Swaps the first person with ${shown.substring(4)}.`,
          `the button ${shown}: named [${node.name}], described [${node.description}]`);
  }
  // The comparison of every two persons, by the days between their births.
  const rows = await page.$$eval('#compare-rows tr',
                                 (trs) => trs.map((tr) => tr.innerText.split('\t')));
  const birth = (text) => Date.UTC(Number(text.substring(4, 8)), Number(text.substring(0, 2)) - 1,
                                   Number(text.substring(2, 4)));
  const agree = (a, b) => {
    const days = Math.round((birth(b) - birth(a)) / 86400000);
    const percent = [23, 28, 33].map((p) => Math.round(50 * (1 + Math.cos(2 * Math.PI * days / p))));
    return [...percent, Math.round((percent[0] + percent[1] + percent[2]) / 3)].map((v) => `${v} %`);
  };
  const pairs = [];
  for (let i = 0; i < 4; ++i) {
    for (let j = i + 1; j < 4; ++j) {
      pairs.push([`${order[i].substring(9)} & ${order[j].substring(9)}`, ...agree(order[i], order[j])]);
    }
  }
  check(JSON.stringify(rows) === JSON.stringify(pairs),
        `the comparison ${JSON.stringify(rows)} is not ${JSON.stringify(pairs)}`);
  const news = await page.$eval('#chart-news', (p) => p.textContent);
  check(news.startsWith('Biorhythm chart for Monday, March 1, 2027.') &&
        news.includes(order[0].substring(9)), `phone: the live region says [${news}]`);
  await checkLayout(page, 'phone 390 x 844, the chart shown');
  await page.screenshot({path: path.join(work, 'page-phone-light.png'), fullPage: true});
  const light = await axeViolations(page);
  check(light.length === 0, `axe, light: ${light.join(' | ')}`);
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
  await page.screenshot({path: path.join(work, 'page-phone-dark.png'), fullPage: true});
  const dark = await axeViolations(page);
  check(dark.length === 0, `axe, dark: ${dark.join(' | ')}`);

  // Keyboard: Tab from the chart goes through its buttons in their order, focus seen.
  await page.focus('#chart');
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => {
    const e = document.activeElement;
    return {text: e.textContent, outline: getComputedStyle(e).outlineStyle};
  });
  check(focused.text === 'Previous Day' && focused.outline !== 'none',
        `Tab: ${JSON.stringify(focused)}`);

  // Small screens.
  for (const [viewport, what] of [[kSmall, 'small 320 x 640'], [kOnItsSide, 'on its side']]) {
    await page.setViewport(viewport);
    const layout = await checkLayout(page, what);
    if (viewport === kOnItsSide) {
      check(layout.chart.height <= layout.height,
            `${what}: the canvas is ${layout.chart.height} high in ${layout.height}`);
      // At the top of the page the whole chart is on the screen, its focus ring too.
      await page.focus('#chart');
      const shown = await page.evaluate(() => {
        window.scrollTo(0, 0);
        const chart = document.getElementById('chart');
        const style = getComputedStyle(chart);
        const ring = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
        const box = chart.getBoundingClientRect();
        return {top: box.top - ring, bottom: box.bottom + ring, ring, height: innerHeight};
      });
      check(shown.ring > 0 && shown.top >= 0 && shown.bottom <= shown.height,
            `${what}: the chart with its focus ring (${shown.ring} px) runs from ${shown.top} ` +
            `to ${shown.bottom} in ${shown.height}`);
    }
  }
  await page.screenshot({path: path.join(work, 'page-small.png')});
  await context.close();
}

// 3. Imports the chart could not show: a message each, the persons kept, also after a
// reload; the date field goes to a day; the address's bad date is told and stays told.
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `?date=${date}`, kPhone, 'imports');
  const input = await page.$('#import');
  const importFile = path.join(work, '25ORVAN.CFG');
  fs.writeFileSync(importFile, personFile(four[0], four[1]));
  await input.uploadFile(importFile);
  await waitFor(page, () => window.orvanta.runs === 2 && window.orvanta.running,
                'imports: the first import');
  const stored = () => page.evaluate(() => localStorage.getItem('orvanta.25ORVAN.CFG'));
  const before = await stored();
  const listed = () => page.$$eval('#person-list li', (items) => items.map((i) => i.textContent));
  const listedBefore = await listed();
  const badMonth = personFile('x2101815xAda Lovelace');
  const bad = [['empty', Buffer.alloc(0), 'the file is empty'],
               ['40 bytes', personFile(...four).subarray(0, 40), 'ends inside a person record'],
               ['a bad month', badMonth, 'is not a number']];
  for (const [what, bytes, reason] of bad) {
    fs.writeFileSync(importFile, bytes);
    await page.$eval('#form-message', (p) => { p.textContent = ''; });
    await input.uploadFile(importFile);
    await waitFor(page, () => document.getElementById('form-message').textContent !== '',
                  `import of ${what}: no message`);
    const message = await page.$eval('#form-message', (p) => p.textContent);
    check(message.includes('not imported') && message.includes(reason),
          `import of ${what}: the message [${message}]`);
    check(await stored() === before, `import of ${what}: the stored persons changed`);
    check(JSON.stringify(await listed()) === JSON.stringify(listedBefore),
          `import of ${what}: the persons listed changed`);
    check(await page.evaluate(() => window.orvanta.running && window.orvanta.runs === 2),
          `import of ${what}: the chart did not go on`);
  }
  await page.reload();
  await waitFor(page, () => window.orvanta.ready && window.orvanta.paints > 0, 'imports: reload');
  await waitForPageRest(page, 'imports: reload');
  await tap(page);
  await expectDay(page, [four[0], four[1]], date, 'after the refused imports and a reload');

  // The date field: the chart of that day, at once.
  await page.$eval('#chart-date', (field, day) => { field.value = day; }, '2030-06-15');
  await page.click('#date-form button');
  await expectDay(page, [four[0], four[1]], '2030-06-15', 'the date field');

  // A bad ?date=: the message stays until the next action.
  await page.goto(`${origin}/?date=garbage`);
  await waitFor(page, () => window.orvanta && window.orvanta.ready && window.orvanta.paints > 0,
                '?date=garbage: the title');
  await waitForPageRest(page, '?date=garbage');
  const shownAt = Date.now();
  const message = () => page.$eval('#date-message', (p) => p.checkVisibility() ? p.textContent : '');
  check((await message()).includes('is not a date'), '?date=garbage: no message');
  while (Date.now() - shownAt < 2100) {
    if (!check((await message()).includes('is not a date'),
               `?date=garbage: the message went after ${Date.now() - shownAt} ms`)) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await clickButton(page, 'Following Day');
  check(await message() === '', '?date=garbage: the message stays after the next action');
  await context.close();
}

// 4. Without motion, the title is passed at once; offline, the kept page shows the chart.
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `?date=${date}`, kPhone, 'reduced motion',
                              [{name: 'prefers-reduced-motion', value: 'reduce'}]);
  const defaultPerson = '11071951xUnicorns R. Fictional';
  await expectDay(page, [defaultPerson], date, 'reduced motion: the chart without a key');
  await waitFor(page, () => navigator.serviceWorker.controller !== null,
                'offline: the service worker does not control the page');
  const ended = new Promise((resolve) => server.on('exit', resolve));
  process.kill(-server.pid);
  await ended;
  await page.reload();
  await waitFor(page, () => window.orvanta && window.orvanta.ready && window.orvanta.paints > 0,
                'offline: the page after a reload without the server');
  await expectDay(page, [defaultPerson], date, 'offline: the chart');
  await context.close();
}

await browser.close();
check(consoleErrors.length === 0, `console errors: ${consoleErrors.join(' | ')}`);
process.exit(failureCount() === 0 ? 0 : 1);
